#pragma once

#include <QString>
#include <array>

namespace viewer {

/// The tabs of the viewer's metadata strip, in order.
enum MetadataTab
{
    ImageInformationTab,
    GeneralTagsTab,
    CameraTab,
    GpsTab,
    DicomTab,
    MetadataTabCount
};

/// What a loaded file shows: which tabs, which of them are filled, whether the description
/// box shows its keyword text, and the captions of the four labels the PNG texts relabel.
struct TabPlan
{
    std::array<bool, MetadataTabCount> available{};
    bool readTagFields = false;
    bool fillCameraAndGps = false;
    bool fillDicom = false;
    bool showKeywordText = false;
    bool relabel = false;            ///< captions below apply
    std::array<QString, 4> captions; ///< Label13, Label18, Label16, Label17
};

/// The plan for a file by its name's tests and the format code it loaded with.
TabPlan PlanMetadataTabs(const QString& path, int formatCode);

} // namespace viewer
