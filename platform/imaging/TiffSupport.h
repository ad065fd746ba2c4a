#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <tiffio.h>

namespace platform::imaging {

/// Opens a TIFF with libtiff's messages silenced and its allocations capped, so a hostile
/// file gives an error instead of a flood of output or an enormous allocation (libtiff
/// refuses any one allocation above maxSingleAllocation bytes).
TIFF* OpenTiff(const QString& path, const char* mode, qint64 maxSingleAllocation = qint64(1) << 31);

/// The same over bytes in memory (read only); the bytes must outlive the handle.
TIFF* OpenTiffBytes(const QByteArray& bytes, qint64 maxSingleAllocation = qint64(1) << 31);

struct TiffCloser
{
    void operator()(TIFF* tiff) const
    {
        if (tiff)
            TIFFClose(tiff);
    }
};

/// The kit's format code of the current directory.
int TiffFormatCode(TIFF* tiff);

} // namespace platform::imaging
