/*
 * Passes the path unchanged to one metadata function per question and hands back its answer as it
 * comes. No result is kept and no error is handled here, so each call asks the metadata layer
 * afresh.
 */
#include "browser/MetadataBridge.h"

#include "metadata/KeywordTextFile.h"
#include "metadata/MetadataSearch.h"
#include "metadata/TagDecoders.h"

namespace browser {

QString FileKeywordText(const QString& path)
{
    return metadata::ReadKeywordText(path);
}

QString PanelGeneralTagsText(const QString& path)
{
    return metadata::GeneralTagsText(path);
}

QString PanelCameraExifText(const QString& path)
{
    return metadata::CameraExifText(path);
}

QString PanelGpsExifText(const QString& path)
{
    return metadata::GpsExifText(path);
}

QString PanelDicomTagsText(const QString& path)
{
    return metadata::DicomTagsText(path);
}

bool PassesSearch(const QString& path)
{
    return metadata::MatchesSearch(path);
}

} // namespace browser
