/*
 * Sorts paths into kinds by their text alone, without touching the disk, and holds the default
 * pattern list with the arithmetic that numbers its last entry. The kinds overlap, so
 * "/scan.tif/clip.avi" passes both IsTaggableImage and IsMediaFile, and the order in which a
 * caller asks matters.
 */
#include "files/FileTypes.h"

#include <cmath>
#include <initializer_list>

namespace files {

namespace {

// The extensions must be given in upper case, since only the path is converted. ".JPG" doesn't
// match "a.jpeg".
bool containsAny(const QString& path, std::initializer_list<const char*> extensions)
{
    const QString upper = path.toUpper();
    for (const char* ext : extensions)
        if (upper.contains(QLatin1String(ext)))
            return true;
    return false;
}

} // namespace

bool IsTaggableImage(const QString& path)
{
    return containsAny(path, {".TIF", ".JPG", ".GIF", ".PNG", ".DIC"});
}
bool IsMediaFile(const QString& path)
{
    return containsAny(path, {".AVI", ".MPG", ".MOV", ".WAV", ".MP2", ".MP3"});
}
bool IsImageListFile(const QString& path)
{
    return containsAny(path, {".IFL"});
}
bool IsPrintSettingsFile(const QString& path)
{
    return containsAny(path, {".LY2"});
}
bool IsTiffFile(const QString& path)
{
    return containsAny(path, {".TIF"});
}
bool IsPngFile(const QString& path)
{
    return containsAny(path, {".PNG"});
}
bool IsDicomFile(const QString& path)
{
    return containsAny(path, {".DIC"});
}
bool IsMpegFile(const QString& path)
{
    return containsAny(path, {".MPG"});
}
bool IsMovFile(const QString& path)
{
    return containsAny(path, {".MOV"});
}

const QString gsImageFilePatternDefault
    = QStringLiteral("*.AWD;*.BMP;*.CAL;*.CLP;*.CMP;*.CUR;*.CUT;*.DIC;*.DWF;*.DWG;*.DXF;*.EMF;*.EPS;*.FAX;*.FPX;"
                     "*.GIF;*.ICA;*.ICO;*.IFF;*.IMG;*.ITG;*.JPG;*.MAC;*.MSP;*.PBM;*.PCT;*.FPX;*.PCX;*.PGM;*.PNG;"
                     "*.PPM;*.PSD;*.RAS;*.RAW;*.MOV;*.TGA;*.TIF;*.WMF;*.WPG;*.IFL;*.LY2;*.AVI;*.MPG");

// The default list has 43 * 5 + 42 = 257 characters: 257 / 6 - 1 = 41.83, which rounds to 42. An
// empty list gives -1.
int LastPatternIndex(const QString& patternList)
{
    // Rounded half to even, as the listing has always counted.
    return static_cast<int>(std::nearbyint(patternList.size() / 6.0 - 1.0));
}

} // namespace files
