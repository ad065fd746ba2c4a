/*
 * Decides from a file's name and format code which metadata tabs it gets, what fills them and how
 * four labels read. It touches no widget; MetadataPanel::showFile carries the plan out.
 */
#include "viewer/window/MetadataTabs.h"

#include "files/FileTypes.h"
#include "platform/imaging/FormatCodes.h"

namespace viewer {

namespace {

const std::array<QString, 4> kTagCaptions
    = {QStringLiteral("Model:"), QStringLiteral("Page:"), QStringLiteral("Computer:"), QStringLiteral("Document:")};
const std::array<QString, 4> kPngCaptions
    = {QStringLiteral("Disc. :"), QStringLiteral("Warning:"), QStringLiteral("Title:"), QStringLiteral("Misc. Info:")};

} // namespace

TabPlan PlanMetadataTabs(const QString& path, int formatCode)
{
    TabPlan plan;
    plan.available[ImageInformationTab] = true;
    if (!files::IsTaggableImage(path))
        return plan;
    plan.showKeywordText = true;
    // The format code is tested before the names, so a file loaded with an Exif code gets the
    // camera and GPS tabs and the usual captions even when its name is that of a TIFF or PNG.
    if (platform::imaging::IsExifFormat(formatCode)) {
        plan.readTagFields = plan.fillCameraAndGps = plan.relabel = true;
        plan.available[GeneralTagsTab] = plan.available[CameraTab] = plan.available[GpsTab] = true;
        plan.captions = kTagCaptions;
    } else if (files::IsTiffFile(path) || files::IsPngFile(path)) {
        plan.readTagFields = plan.relabel = true;
        plan.available[GeneralTagsTab] = true;
        plan.captions = files::IsTiffFile(path) ? kTagCaptions : kPngCaptions;
    } else if (files::IsDicomFile(path)) {
        plan.fillDicom = true;
        plan.available[DicomTab] = true;
    }
    return plan;
}

} // namespace viewer
