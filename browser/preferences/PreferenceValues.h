#pragma once

#include <QString>
#include <array>

namespace browser::preferences {

/// What the preferences dialog edits, apart from the custom tool table.
struct PreferenceValues
{
    std::array<QString, 4> keywords; ///< gsFileKeyword(0..3)
    int listStyle = 3;               ///< 0 large icons, 1 small icons, 2 list, 3 details
    bool gridLines = false;
    bool sorted = true;
    bool includeSubDirectories = false;
    qint16 thumbnailWidth = 100;
    qint16 thumbnailHeight = 100;
    int jpegQuality = 10;
    int videoTool = 0; ///< 0 the media player, 1 the desktop's "Open"

    bool operator==(const PreferenceValues&) const = default;
};

/// The number fields as typed.
struct NumberTexts
{
    QString thumbnailWidth;
    QString thumbnailHeight;
    QString jpegQuality;
};

/// Thumbnail sizes run from 1 to 32767 pixels; the JPEG value is the imaging layer's
/// quality factor, 0 to 255.
inline constexpr int kMaxThumbnailSide = 32767;
inline constexpr int kMaxJpegFactor = 255;

/// Takes the typed numbers into `values`. A field that is not a whole number in its range
/// keeps its old value and is named in the returned text; empty when every field was taken.
QString TakeNumbers(const NumberTexts& typed, PreferenceValues& values);

} // namespace browser::preferences
