#pragma once

namespace platform::imaging {

/// The kit's format codes as files report them and saves take them. Display names live
/// in files::FileFormatName; the numbers here are the same table's.
namespace format {
inline constexpr int Unknown = 0;
inline constexpr int Pcx = 1;     ///< ZSoft PCX
inline constexpr int Gif = 2;     ///< "CompuServe GIF"
inline constexpr int Tiff = 3;    ///< any TIFF not named more closely below
inline constexpr int Tga = 4;     ///< Truevision Targa
inline constexpr int Bmp = 6;     ///< "Windows BMP"
inline constexpr int Os2Bmp = 14; ///< BMP with the 12-byte OS/2 1.x header
inline constexpr int Wmf = 15;    ///< placeable Windows metafile holding one bitmap
inline constexpr int Eps = 16;    ///< Encapsulated PostScript holding one bitmap
inline constexpr int Jfif = 10;   ///< JPEG, no EXIF, chroma 4:4:4
inline constexpr int TiffJpeg444 = 11;
inline constexpr int TiffLzwRgb = 17;
inline constexpr int Jfif411 = 21; ///< JPEG, no EXIF, chroma halved both ways
inline constexpr int TiffJpeg411 = 22;
inline constexpr int Jfif422 = 23; ///< JPEG, no EXIF, chroma halved across
inline constexpr int TiffJpeg422 = 24;
inline constexpr int TiffCcitt = 25;
inline constexpr int TiffCcittG3_1D = 27;
inline constexpr int TiffCcittG3_2D = 28;
inline constexpr int TiffCcittG4 = 29;
inline constexpr int MacPaint = 51;
inline constexpr int Msp = 53; ///< Microsoft Paint 1.x
inline constexpr int Wpg = 54; ///< WordPerfect Graphics 1.0 bitmap
inline constexpr int SunRaster = 55;
inline constexpr int Pict = 56; ///< Macintosh PICT 2
inline constexpr int Png = 75;
inline constexpr int Psd = 76;
inline constexpr int BmpRle = 84;
inline constexpr int TiffCmyk = 85;
inline constexpr int TiffLzwCmyk = 86;
inline constexpr int TiffPackBitsRgb = 87;
inline constexpr int TiffPackBitsCmyk = 88;
inline constexpr int DicomGray = 89;
inline constexpr int DicomColor = 90;
inline constexpr int Icon = 91;
inline constexpr int TiffYcc = 93;
inline constexpr int TiffLzwYcc = 94;
inline constexpr int TiffPackBitsYcc = 95;
inline constexpr int ExifTiffRgb = 96;  ///< uncompressed RGB TIFF with an EXIF directory
inline constexpr int ExifTiffYcc = 97;  ///< uncompressed YCbCr TIFF with an EXIF directory
inline constexpr int ExifJpeg422 = 98;  ///< JPEG with EXIF, any chroma but 4:1:1
inline constexpr int ExifJpeg411 = 101; ///< JPEG with EXIF, chroma halved both ways
inline constexpr int PbmAscii = 102;
inline constexpr int PbmBinary = 103;
inline constexpr int PgmAscii = 104;
inline constexpr int PgmBinary = 105;
inline constexpr int PpmAscii = 106;
inline constexpr int PpmBinary = 107;
inline constexpr int TiffCmp = 138;    ///< the kit's own TIFF compression: no public codec, never written
inline constexpr int TiffJbig = 139;   ///< TIFF with JBIG compression, 1 bit
inline constexpr int TiffVector = 140; ///< the kit's own vector TIFF: no public codec, never written
inline constexpr int DicomGrayRle = 125;
inline constexpr int DicomColorRle = 126;
inline constexpr int DicomGrayJpeg = 127;
inline constexpr int DicomColorJpeg = 128;
} // namespace format

/// The codes whose files carry EXIF data (the camera and GPS views show for these).
bool IsExifFormat(int formatCode);
bool IsJpegFormat(int formatCode);
bool IsTiffFormat(int formatCode);

} // namespace platform::imaging
