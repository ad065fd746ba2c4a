// A batch resize decodes a camera JPEG at the DCT scale the resize needs: the outputs match
// what the whole-photo decode gives, and every other function still gets the whole photo.
#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "PhotoappsFixtures.h"
#include "photoapps/convert/ConversionJob.h"
#include "photoapps/convert/ConversionLog.h"
#include "platform/imaging/FormatCodes.h"
#include "platform/imaging/Image.h"

using namespace photoapps::convert;

namespace {

/// A camera-like picture: the test gradient with sensor-like noise and a few one-pixel lines,
/// so that a decode that mixed pixels too early would show.
QImage NoisyPicture(int width, int height)
{
    QImage picture = TestPicture(width, height).convertToFormat(QImage::Format_RGB888);
    QRandomGenerator noise(7);
    for (int y = 0; y < height; ++y) {
        uchar* line = picture.scanLine(y);
        for (int x = 0; x < width * 3; ++x)
            line[x] = uchar(std::clamp(int(line[x]) + int(noise.bounded(13)) - 6, 0, 255));
        if (y % 97 == 0)
            std::fill(line, line + width * 3, uchar(250));
    }
    return picture;
}

/// A JPEG of the picture with camera EXIF written by exiftool; empty when it cannot be made.
QString WriteCameraPhoto(const QString& folder, const QString& name, int width, int height)
{
    platform::imaging::Image image;
    image.setPixels(NoisyPicture(width, height), 24);
    const QString path = QDir(folder).filePath(name);
    if (!image.save(path, platform::imaging::format::ExifJpeg422, 24, 10))
        return {};
    const QString tagged = RunTool(
        QStringLiteral("exiftool"),
        {QStringLiteral("-overwrite_original"), QStringLiteral("-Make=Testcam"), QStringLiteral("-Model=T-12"),
         QStringLiteral("-DateTimeOriginal=2024:05:06 07:08:09"), QStringLiteral("-ImageDescription=Harbour at dawn"),
         QStringLiteral("-Artist=Ann"), QStringLiteral("-GPSLatitude=40.44"), QStringLiteral("-GPSLatitudeRef=N"),
         QStringLiteral("-XMP-dc:Subject=boats"), path});
    return tagged.isNull() ? QString() : path;
}

/// Converts one photo the way the run does after its load: the full-decode path when
/// atLeast is invalid, else the scaled one. The output's path, empty on failure.
QString ConvertLoaded(const QString& photo, const RunChoices& run, const PhotoChoices& choices, QSize atLeast)
{
    ConversionLog log;
    ConversionJob job(log);
    platform::imaging::Image image;
    QString error;
    const bool loaded = atLeast.isValid() ? image.loadAtLeast(photo, atLeast) : image.load(photo);
    if (!job.start(run, &error) || !loaded || !job.convert(photo, image, choices, &error))
        return {};
    return error;
}

/// Runs the batch over one photo; the output's path, empty on failure.
QString ConvertInRun(const QString& photo, const RunChoices& run, const std::function<PhotoChoices()>& choices)
{
    ConversionLog log;
    ConversionJob job(log);
    if (!job.start(run, nullptr))
        return {};
    ConversionJob::Hooks hooks;
    hooks.photoChoices = choices;
    const photoapps::BatchReport report = job.run({photo}, hooks);
    const QString written = log.text().section(QStringLiteral("writing: "), 1).section(QLatin1Char('\n'), 0, 0);
    return report.processed == 1 ? written : QString();
}

QImage Pixels(const QString& path)
{
    return QImage(path).convertToFormat(QImage::Format_RGB888);
}

/// Mean absolute difference per channel; -1 when the sizes differ.
double MeanDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return -1;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width() * 3; ++x)
            sum += std::abs(int(a.constScanLine(y)[x]) - int(b.constScanLine(y)[x]));
    return sum / (double(a.width()) * a.height() * 3);
}

/// Every tag exiftool reads except those of the file itself and of its pixel data.
QJsonObject Tags(const QString& path)
{
    const QString json
        = RunTool(QStringLiteral("exiftool"),
                  {QStringLiteral("-j"), QStringLiteral("-G"), QStringLiteral("-n"), QStringLiteral("--File:all"),
                   QStringLiteral("--Composite:all"), QStringLiteral("--ExifTool:all"), path});
    QJsonObject tags = QJsonDocument::fromJson(json.toUtf8()).array().at(0).toObject();
    tags.remove(QStringLiteral("SourceFile"));
    return tags;
}

RunChoices JpegInto(const QString& folder)
{
    return {kJpegType, 3, QStringLiteral("10"), true, folder + QLatin1Char('/')};
}

TEST(ScaledDecode, AResizeOfACameraPhotoMatchesTheWholeDecode)
{
    QTemporaryDir dir;
    const QString photo = WriteCameraPhoto(dir.path(), QStringLiteral("harbour.jpg"), 4000, 3000);
    ASSERT_FALSE(photo.isEmpty()) << "exiftool could not tag the photo";
    struct Case
    {
        const char* what;
        FunctionInput function;
        QSize output;
        QSize decoded; ///< the smallest DCT scale covering the output
    };
    const Case cases[] = {
        {"bicubic to 1600 wide", {kResize, QStringLiteral("1600"), QString(), 2, true}, {1600, 1200}, {2000, 1500}},
        {"resample to 1000 x 700",
         {kResize, QStringLiteral("1000"), QStringLiteral("700"), 1, false},
         {1000, 700},
         {1000, 750}},
        {"bicubic to 480 high", {kResize, QString(), QStringLiteral("480"), 2, true}, {640, 480}, {1000, 750}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhotoChoices choices;
        choices.function = c.function;
        const QSize atLeast = LeastPixelsFor(c.function, {4000, 3000});
        EXPECT_EQ(atLeast, c.output);
        platform::imaging::Image scaled;
        ASSERT_TRUE(scaled.loadAtLeast(photo, atLeast));
        EXPECT_EQ(scaled.pixels().size(), c.decoded);
        EXPECT_EQ(scaled.fileSize(), QSize(4000, 3000));

        for (const char* folder : {"whole", "small", "run"})
            QDir().mkpath(dir.filePath(QLatin1String(folder)));
        const QString whole = ConvertLoaded(photo, JpegInto(dir.filePath("whole")), choices, {});
        const QString small = ConvertLoaded(photo, JpegInto(dir.filePath("small")), choices, atLeast);
        const QString inRun = ConvertInRun(photo, JpegInto(dir.filePath("run")), [&] { return choices; });
        ASSERT_FALSE(whole.isEmpty() || small.isEmpty() || inRun.isEmpty());
        const QImage reference = Pixels(whole);
        EXPECT_EQ(reference.size(), c.output);
        const double difference = MeanDifference(reference, Pixels(small));
        EXPECT_GE(difference, 0);
        EXPECT_LT(difference, 2.0);
        // The run takes the scaled path: its output is the scaled decode's, pixel for pixel.
        EXPECT_EQ(Pixels(inRun), Pixels(small));
        EXPECT_EQ(Tags(small), Tags(whole));
        EXPECT_EQ(Tags(small).value(QStringLiteral("EXIF:Make")).toString(), QStringLiteral("Testcam"));
        EXPECT_EQ(Tags(small).value(QStringLiteral("XMP:Subject")).toString(), QStringLiteral("boats"));
    }
}

TEST(ScaledDecode, FunctionsThatNeedTheWholePhotoGetIt)
{
    QTemporaryDir dir;
    const QString photo = WriteCameraPhoto(dir.path(), QStringLiteral("p.jpg"), 800, 600);
    ASSERT_FALSE(photo.isEmpty());
    QDir().mkpath(dir.filePath("whole")), QDir().mkpath(dir.filePath("run"));
    const FunctionInput cases[] = {
        {1, {}, {}, 0, false},                         // rotate a quarter first
        {4, QStringLiteral("10"), {}, 0, false},       // rotate by an angle
        {kResize, QStringLiteral("300"), {}, 0, true}, // nearest pixel picks pixels
        {kResize, QStringLiteral("1200"), {}, 2, true} // enlarging
    };
    for (const FunctionInput& function : cases) {
        SCOPED_TRACE(function.function);
        const QSize needed = LeastPixelsFor(function, {800, 600});
        EXPECT_TRUE(!needed.isValid() || (needed.width() >= 800 && needed.height() >= 600));
        PhotoChoices choices;
        choices.function = function;
        const QString whole = ConvertLoaded(photo, JpegInto(dir.filePath("whole")), choices, {});
        const QString inRun = ConvertInRun(photo, JpegInto(dir.filePath("run")), [&] { return choices; });
        ASSERT_FALSE(whole.isEmpty() || inRun.isEmpty());
        EXPECT_EQ(Pixels(inRun), Pixels(whole));
    }
}

TEST(ScaledDecode, APhotoReadSmallerIsReadAgainWholeWhenTheFunctionChangesMeanwhile)
{
    QTemporaryDir dir;
    const QString photo = WriteCameraPhoto(dir.path(), QStringLiteral("p.jpg"), 1600, 1200);
    ASSERT_FALSE(photo.isEmpty());
    PhotoChoices shrink, turn;
    shrink.function = {kResize, QStringLiteral("400"), {}, 2, true};
    turn.function = {1, {}, {}, 0, false};
    QDir().mkpath(dir.filePath("whole")), QDir().mkpath(dir.filePath("run"));
    // The load starts with the resize chosen; the function is switched before the photo's
    // work reads it, as a user may do during a run.
    ConversionLog log;
    ConversionJob job(log);
    ASSERT_TRUE(job.start(JpegInto(dir.filePath("run")), nullptr));
    bool started = false;
    ConversionJob::Hooks hooks;
    hooks.progress = [&](int) { started = true; };
    hooks.photoChoices = [&] { return started ? turn : shrink; };
    ASSERT_EQ(job.run({photo}, hooks).processed, 1) << log.text().toStdString();
    const QString whole = ConvertLoaded(photo, JpegInto(dir.filePath("whole")), turn, {});
    const QImage turned = Pixels(dir.filePath("run/p.jpg"));
    EXPECT_EQ(turned.size(), QSize(1200, 1600));
    EXPECT_EQ(turned, Pixels(whole));
}

} // namespace
