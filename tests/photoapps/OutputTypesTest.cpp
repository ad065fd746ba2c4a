// Every output type and sub-format, written by a real run and read back by a decoder that
// shares no code with the writer: netpbm, ImageMagick, Ghostscript, libwmf, libwpg, Pillow,
// tiffinfo.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "PhotoappsFixtures.h"
#include "photoapps/convert/ConversionJob.h"
#include "photoapps/convert/ConversionLog.h"
#include "platform/imaging/FormatCodes.h"
#include "platform/imaging/Image.h"
#include <QRegularExpression>

using namespace photoapps::convert;

namespace {

struct OutputCase
{
    int type;
    int subFormat;
    const char* check;    ///< how to read it back
    const char* expected; ///< text the check's answer must hold
};

// The decoders' answers for a 160 x 120 colour photo.
const OutputCase kCases[] = {
    {0, 0, "sampling", "1x1,1x1,1x1"},
    {0, 1, "sampling", "2x1,1x1,1x1"},
    {0, 2, "sampling", "2x2,1x1,1x1"},
    {0, 3, "sampling", "2x1,1x1,1x1"},
    {0, 4, "sampling", "2x2,1x1,1x1"},
    {1, -1, "eps", "160x120 8-bit Grayscale"},
    {2, -1, "identify", "GIF 160x120 8-bit"},
    {3, -1, "identify", "PICT 160x120"},
    {4, -1, "macptopbm", "576 by 720"},
    {5, -1, "pillow", "MSP (160, 120) 1"},
    {6, -1, "os2bmp", "OS/2 1.x format, 160 x 120 x 24"},
    {7, -1, "pcxtoppm", "160 by 120"},
    {8, -1, "identify", "PNG 160x120 8-bit"},
    {9, -1, "pillow", "PSD (160, 120) RGB"},
    {10, -1, "rasttopnm", "160 by 120"},
    {11, -1, "tgatoppm", "160 by 120"},
    {12, 0, "tiffinfo", "None|RGB color"},
    {12, 1, "tiffinfo", "None|separated"},
    {12, 2, "tiffinfo", "None|YCbCr"},
    {12, 3, "tiffinfo", "PackBits|RGB color"},
    {12, 4, "tiffinfo", "PackBits|separated"},
    {12, 5, "tiffinfo", "PackBits|YCbCr"},
    {12, 7, "tiffinfo", "ISO|min-is-black"},
    {12, 9, "tiffinfo", "JPEG|YCbCr"},
    {12, 10, "tiffinfo", "JPEG|YCbCr"},
    {12, 11, "tiffinfo", "JPEG|YCbCr"},
    {12, 12, "tiffinfo", "None|RGB color"},
    {12, 13, "tiffinfo", "None|YCbCr"},
    {12, 14, "tiffinfo", "LZW|RGB color"},
    {12, 15, "tiffinfo", "LZW|separated"},
    {12, 16, "tiffinfo", "LZW|YCbCr"},
    {13, -1, "bmp", "Windows 3.x format, 160 x 120 x 24"},
    {14, -1, "wmf2svg", "<svg"},
    {15, -1, "wpg", "WPG 160x120"},
};

QString toolToFile(const QString& program, const QStringList& args, const QString& outFile)
{
    QProcess process;
    process.setStandardOutputFile(outFile);
    process.start(program, args);
    process.waitForFinished(60000);
    return process.exitCode() == 0 ? RunTool(QStringLiteral("pnmfile"), {outFile}) : QString();
}

QString readBack(const QString& check, const QString& file, const QString& scratch)
{
    const QString pnm = scratch + QStringLiteral("/check.pnm");
    if (check == QLatin1String("sampling"))
        return RunTool(QStringLiteral("identify"),
                       {QStringLiteral("-format"), QStringLiteral("%[jpeg:sampling-factor]"), file});
    if (check == QLatin1String("identify") || check == QLatin1String("wpg"))
        return RunTool(QStringLiteral("identify"),
                       {QStringLiteral("-format"), QStringLiteral("%m %wx%h %z-bit"), file});
    if (check == QLatin1String("eps")) {
        const QString png = scratch + QStringLiteral("/eps.png");
        RunTool(QStringLiteral("gs"),
                {QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"),
                 QStringLiteral("-dSAFER"), QStringLiteral("-dEPSCrop"), QStringLiteral("-r72"),
                 QStringLiteral("-sDEVICE=pnggray"), QStringLiteral("-sOutputFile=") + png, file});
        return RunTool(QStringLiteral("identify"),
                       {QStringLiteral("-format"), QStringLiteral("%wx%h %z-bit %[colorspace]"), png})
            .replace(QLatin1String("Gray"), QLatin1String("Grayscale"));
    }
    if (check == QLatin1String("pillow"))
        return RunTool(QStringLiteral("/usr/bin/python3"),
                       {QStringLiteral("-c"),
                        QStringLiteral("import sys; from PIL import Image; i = Image.open(sys.argv[1]); i.load(); "
                                       "print(i.format, i.size, i.mode)"),
                        file});
    if (check == QLatin1String("os2bmp") || check == QLatin1String("bmp"))
        return RunTool(QStringLiteral("file"), {file}) + toolToFile(QStringLiteral("bmptopnm"), {file}, pnm);
    if (check == QLatin1String("tiffinfo")) {
        const QString info = RunTool(QStringLiteral("tiffinfo"), {file});
        const QRegularExpression compression(QStringLiteral("Compression Scheme: (\\S+)"));
        const QRegularExpression photometric(QStringLiteral("Photometric Interpretation: ([^\\n]+)"));
        return compression.match(info).captured(1) + QLatin1Char('|') + photometric.match(info).captured(1).trimmed()
            + (info.contains(QLatin1String("Image Width: 160 Image Length: 120")) ? QString()
                                                                                  : QStringLiteral(" wrong size"));
    }
    if (check == QLatin1String("wmf2svg"))
        return RunTool(QStringLiteral("wmf2svg"), {file});
    return toolToFile(check, {file}, pnm);
}

class OutputTypes : public ::testing::TestWithParam<OutputCase>
{
};

TEST_P(OutputTypes, OpensInAnIndependentDecoderWithTheTypesSizeAndLayout)
{
    const OutputCase c = GetParam();
    QTemporaryDir dir;
    const QString source
        = WriteTaggedJpeg(dir.path(), QStringLiteral("photo.jpg"), 160, 120, QStringLiteral("Name=Ann"));
    ConversionLog log;
    ConversionJob job(log);
    RunChoices run;
    run.outputType = c.type;
    run.subFormat = c.subFormat;
    run.quality = QStringLiteral("10");
    run.outputFolder = dir.path() + QStringLiteral("/out/");
    QDir().mkpath(run.outputFolder);
    ASSERT_TRUE(job.start(run, nullptr));
    const auto report = job.run({source}, {}, false);
    ASSERT_EQ(report.processed, 1) << log.text().toStdString();
    const QString output = run.outputFolder + QStringLiteral("photo") + job.format().extension;
    ASSERT_TRUE(QFile::exists(output));
    const QString answer = readBack(QLatin1String(c.check), output, dir.path());
    EXPECT_TRUE(answer.contains(QLatin1String(c.expected)))
        << "type " << c.type << "/" << c.subFormat << ": " << answer.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryType, OutputTypes, ::testing::ValuesIn(kCases));

TEST(OutputTypes, TheKitsOwnTiffCodesFailThePhotoAndWriteNothing)
{
    for (int sub : {6, 8}) {
        QTemporaryDir dir;
        const QString source = WriteTaggedJpeg(dir.path(), QStringLiteral("photo.jpg"), 64, 48, {});
        ConversionLog log;
        ConversionJob job(log);
        RunChoices run{12, sub, QStringLiteral("10"), true, dir.path() + QStringLiteral("/")};
        ASSERT_TRUE(job.start(run, nullptr));
        const auto report = job.run({source}, {}, false);
        EXPECT_EQ(report.failed, QStringList{source});
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("photo.tif"))));
        EXPECT_FALSE(log.text().contains(QLatin1String("writing: ")));
    }
}

TEST(OutputTypes, AnEightBitGifSourceKeepsItsDepthWhereTheTypeKeepsTheOwn)
{
    QTemporaryDir dir;
    platform::imaging::Image gif;
    gif.setPixels(TestPicture(90, 60).convertToFormat(QImage::Format_Indexed8), 8);
    const QString source = dir.filePath(QStringLiteral("pal.gif"));
    ASSERT_TRUE(gif.save(source, platform::imaging::format::Gif, 8, 0));
    for (int type : {7, 10, 11}) {
        ConversionLog log;
        ConversionJob job(log);
        ASSERT_TRUE(job.start({type, -1, QStringLiteral("10"), true, dir.path() + QStringLiteral("/")}, nullptr));
        ASSERT_EQ(job.run({source}, {}, false).processed, 1) << log.text().toStdString();
        const QString out = dir.filePath(QStringLiteral("pal") + job.format().extension);
        const QString answer
            = RunTool(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%wx%h %r"), out});
        EXPECT_TRUE(answer.startsWith(QLatin1String("90x60"))) << answer.toStdString();
        EXPECT_TRUE(answer.contains(QLatin1String("PseudoClass"))) << type << " " << answer.toStdString();
    }
}

} // namespace
