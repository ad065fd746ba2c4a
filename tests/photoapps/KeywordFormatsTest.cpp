// Keyword writes read back by each format's own reference tool: libtiff's tiffinfo for a
// multi-page TIFF, exiv2 for a camera JPEG and DCMTK's dcmdump for a DICOM file. Each tool
// also lists everything else in the file (tags of every page, strip data, metadata blocks,
// pixel data), which must come out exactly as before.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

#include "PhotoappsFixtures.h"
#include "photoapps/metapanel/PhotoKeywordWrite.h"

using namespace photoapps;

namespace {

// The tool's listing less the description it printed and the lines a rewrite may move.
QStringList linesWithout(QString text, const QString& description, const QRegularExpression& changing)
{
    if (!description.isEmpty())
        text.remove(description);
    QStringList lines = text.split('\n');
    lines.removeIf([&](const QString& line) { return changing.match(line).hasMatch(); });
    return lines;
}

// What a format's reference tool says of one file.
struct FormatCase
{
    const char* name;
    std::function<QString(const QString& folder)> make;
    /// The description as the tool reads it, line ends as the tool prints them.
    std::function<QString(const QString& path)> description;
    /// Everything else the tool lists, less what a rewrite may move (offsets).
    std::function<QStringList(const QString& path)> rest;
};

void PrintTo(const FormatCase& c, std::ostream* out)
{
    *out << c.name;
}

QString makeTiff(const QString& folder)
{
    const QString path = folder + "/pages.tif";
    RunTool("convert", {"-size", "24x16", "xc:red", "gradient:", "xc:blue", "-compress", "lzw", path});
    return path;
}

// tiffinfo prints a description as the file holds it, line ends included, to the next tag.
QString tiffDescription(const QString& path)
{
    const QString out = RunTool("tiffinfo", {"-0", path});
    const auto m
        = QRegularExpression("  ImageDescription: (.*?)\n  [A-Z]", QRegularExpression::DotMatchesEverythingOption)
              .match(out);
    return m.hasMatch() ? m.captured(1) : QStringLiteral("<none>");
}

QStringList tiffRest(const QString& path)
{
    // Every page's tags and strip bytes, and libtiff's complaints (a text tag without its
    // closing NUL, say).
    QString warnings;
    QStringList rest
        = linesWithout(RunTool("tiffinfo", {"-d", path}, &warnings), tiffDescription(path),
                       QRegularExpression("Directory at offset|Strip \\d+:|StripOffsets|ImageDescription"));
    return rest << warnings.split('\n');
}

QString makeJpeg(const QString& folder)
{
    const QString path = folder + "/camera.jpg";
    RunTool("convert", {"-size", "160x120", "plasma:fractal", "-seed", "3", "-quality", "90", path});
    RunTool("exiftool",
            {"-q", "-overwrite_original", "-Make=Kestrel", "-Model=K-10", "-ISO=200",
             "-DateTimeOriginal=2019:06:21 18:30:00", "-IPTC:City=Erie", "-XMP-dc:Title=Lake", path});
    return path;
}

// The entropy-coded data from the first start of scan: what a re-encode would change.
QByteArray jpegScanData(const QString& path)
{
    QFile file(path);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    return bytes.mid(bytes.indexOf(QByteArray("\xFF\xDA", 2)));
}

QString exiv2Description(const QString& path)
{
    return RunTool("exiv2", {"-q", "-Pv", "-K", "Exif.Image.ImageDescription", path}).chopped(1);
}

QStringList exiv2Rest(const QString& path)
{
    QStringList rest = linesWithout(RunTool("exiv2", {"-q", "-Pkyclv", "-pa", path}), exiv2Description(path),
                                    QRegularExpression("ImageDescription|Exif.Image.ExifTag"));
    rest << "image data " + QString::number(qHash(jpegScanData(path)));
    return rest;
}

QString makeDicom(const QString& folder)
{
    const QString dump = folder + "/scan.dump", path = folder + "/scan.dic";
    QFile file(dump);
    file.open(QIODevice::WriteOnly);
    file.write("(0008,0016) UI =SecondaryCaptureImageStorage\n"
               "(0008,0018) UI [1.2.826.0.1.3680043.2.1143.7]\n"
               "(0008,0020) DA [20040305]\n(0008,0060) CS [OT]\n(0010,0010) PN [Doe^John]\n"
               "(0020,4000) LT [Name=Old]\n"
               "(0028,0002) US 1\n(0028,0004) CS [MONOCHROME2]\n(0028,0010) US 4\n(0028,0011) US 4\n"
               "(0028,0100) US 8\n(0028,0101) US 8\n(0028,0102) US 7\n(0028,0103) US 0\n"
               "(7fe0,0010) OB 00\\01\\02\\03\\04\\05\\06\\07\\08\\09\\0a\\0b\\0c\\0d\\0e\\0f\n");
    file.close();
    RunTool("dump2dcm", {"--write-xfer-little", dump, path});
    return path;
}

QString dicomDescription(const QString& path)
{
    const auto m = QRegularExpression("\\[(.*)\\]", QRegularExpression::DotMatchesEverythingOption)
                       .match(RunTool("dcmdump", {"+P", "0020,4000", path}));
    return m.hasMatch() ? m.captured(1) : QStringLiteral("<none>");
}

QStringList dicomRest(const QString& path)
{
    // +L: long values (the pixel data) in full.
    return linesWithout(RunTool("dcmdump", {"+L", path}), dicomDescription(path),
                        QRegularExpression("ImageComments|GroupLength"));
}

const FormatCase kCases[] = {
    {"tiff", makeTiff, tiffDescription, tiffRest},
    {"jpeg", makeJpeg, exiv2Description, exiv2Rest},
    {"dicom", makeDicom, dicomDescription, dicomRest},
};

class KeywordFormats : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(KeywordFormats, OnlyTheDescriptionChangesAsTheFormatsOwnToolReadsIt)
{
    const FormatCase& c = GetParam();
    QTemporaryDir dir;
    const QString photo = c.make(dir.path());
    const QStringList restBefore = c.rest(photo);
    ASSERT_GT(restBefore.size(), 5) << "the reference tool read " << c.name;
    const QString before = c.description(photo);

    metapanel::EditList edits;
    metapanel::AddEdit(edits, "City", "Pittsburgh");
    metapanel::AddEdit(edits, "Subject", "Bridges\nName=Forged");
    metapanel::AddEdit(edits, "Name", "Zoë");
    QString error;
    ASSERT_TRUE(metapanel::WritePhotoKeywords(photo, edits, &error)) << error.toStdString();

    const QString expected = before == "Name=Old" ? "Name=Zoë\r\nCity=Pittsburgh\r\nSubject=Bridges Name=Forged\r\n"
                                                  : "City=Pittsburgh\r\nSubject=Bridges Name=Forged\r\nName=Zoë\r\n";
    EXPECT_EQ(c.description(photo).toStdString(), QString(expected).toStdString());
    EXPECT_EQ(c.rest(photo).join('\n').toStdString(), restBefore.join('\n').toStdString());
}

INSTANTIATE_TEST_SUITE_P(Tools, KeywordFormats, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
