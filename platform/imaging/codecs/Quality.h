#pragma once

namespace platform::imaging {

/// The kit's quality factor runs from 2 (best, nearly lossless) to 255 (smallest file);
/// 0 and 1 mean best as well. Every lossy encoder takes its quality from here.
int JpegQualityFromKitFactor(int qualityFactor);

/// For lossless deflate formats (PNG, TIFF with deflate) the factor picks zlib's level:
/// 0-9 as given, anything larger the default 6.
int DeflateLevelFromKitFactor(int qualityFactor);

} // namespace platform::imaging
