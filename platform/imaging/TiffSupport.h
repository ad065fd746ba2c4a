#pragma once

#include <QString>
#include <tiffio.h>

namespace platform::imaging {

/// Opens a TIFF with libtiff's messages silenced and its allocations capped, so a hostile
/// file gives an error instead of a flood of output or an enormous allocation.
TIFF* OpenTiff(const QString& path, const char* mode);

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
