#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <tiffio.h>

namespace platform::imaging {

/// The errors libtiff reported on a handle (its messages are otherwise silenced): how many,
/// and the text of the first. A reader clears it before the step it wants to judge.
struct TiffErrors
{
    int count = 0;
    QString first;
    void clear() { *this = {}; }
};

/// Opens a TIFF with libtiff's messages silenced and its allocations capped, so a hostile
/// file gives an error instead of a flood of output or an enormous allocation (libtiff
/// refuses any one allocation above maxSingleAllocation bytes). Errors are counted into
/// *errors, which must outlive the handle.
TIFF* OpenTiff(const QString& path, const char* mode, qint64 maxSingleAllocation = qint64(1) << 31,
               TiffErrors* errors = nullptr);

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
