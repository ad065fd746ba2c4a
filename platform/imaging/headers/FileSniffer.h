#pragma once

#include <QByteArray>
#include <QString>

namespace platform::imaging {

/// The kind of file by its first bytes; the name plays no part.
enum class Container
{
    Empty,
    Unknown,
    Jpeg,
    Tiff,
    Png,
    Gif,
    Bmp,
    Dicom,
    Psd,
    Pnm,
    Icon
};

/// How many leading bytes DetectContainer looks at (DICOM's mark sits at 128).
inline constexpr int kSniffLength = 132;

Container DetectContainer(const QByteArray& head);
/// Reads the head of the file; Unknown for a file that cannot be opened, Empty for 0 bytes.
Container DetectFileContainer(const QString& path);

} // namespace platform::imaging
