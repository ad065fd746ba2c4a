// The run over real files: its log lines for bad input, and the data-safety rules.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "PhotoappsFixtures.h"
#include "photoapps/convert/ConversionJob.h"
#include "photoapps/convert/ConversionLog.h"
#include "platform/imaging/FormatCodes.h"
#include "platform/imaging/metadata/CommentSlots.h"
#include "support/DamagedPhotos.h"
#include "support/ImagingFixtures.h"

using namespace photoapps::convert;

namespace {

// The log lives here and not in convertAll, whose job is gone by the time a test reads the lines.
// Each run gets a new RunResult, so checks on how the text starts and ends see that run alone.
struct RunResult
{
    ConversionLog log;
    photoapps::BatchReport report;
};

// The outcome goes back through run because ASSERT_TRUE returns from the function it stands in and
// so needs a void one. A refused start ends only this helper: the report keeps its initial values
// and the caller's checks go on.
void convertAll(RunResult& run, const QStringList& paths, RunChoices choices, PhotoChoices photo = {})
{
    ConversionJob job(run.log);
    ASSERT_TRUE(job.start(choices, nullptr));
    ConversionJob::Hooks hooks;
    hooks.photoChoices = [photo] { return photo; };
    run.report = job.run(paths, hooks);
}

// Six files go in and the summary has to account for each: two converted, one album skipped, three
// failed. A good photo comes last to show that the bad ones before it did not end the run.
TEST(ConversionRun, BadInputIsLoggedAndTheRunGoesOn)
{
    QTemporaryDir dir;
    const QString good1 = WriteTaggedJpeg(dir.path(), QStringLiteral("a.jpg"), 64, 48, {});
    const QByteArray whole = fixtures::ReadAll(good1);
    const QString truncated = WriteBytes(dir.filePath(QStringLiteral("cut.jpg")), whole.left(whole.size() / 3));
    const QString empty = WriteBytes(dir.filePath(QStringLiteral("empty.jpg")), {});
    const QString album = WriteBytes(dir.filePath(QStringLiteral("album.ifl")), "a.jpg\r\n");
    // The length is given because the bytes hold zeros: without it QByteArray would stop at the
    // first one, after five bytes. 4 for RIFF, 4 for the size and 8 for the rest make 16.
    const QString video
        = WriteBytes(dir.filePath(QStringLiteral("clip.avi")), QByteArray("RIFF\x10\0\0\0AVI LIST", 16));
    const QString good2 = WriteTaggedJpeg(dir.path(), QStringLiteral("b.tif.jpg"), 64, 48, {});
    const QString out = dir.path() + QStringLiteral("/out/");
    QDir().mkpath(out);

    RunResult run;
    // In order: output type, sub-format (-1 for none), quality text, overwrite, output folder.
    // Type 13 writes .bmp files. The folder ends with a slash because the file name is put
    // straight after it.
    convertAll(run, {good1, truncated, empty, album, video, good2}, {13, -1, QStringLiteral("10"), true, out});

    // The log ends its lines with LF then CR, the reverse of the usual CR LF, and the checks below
    // match it byte for byte.
    const QString nl = QStringLiteral("\n\r");
    QString expected = QStringLiteral("reading: ") + good1 + nl + QStringLiteral("writing: ") + out + "a.bmp" + nl;
    for (const QString& bad : {truncated, empty, video})
        expected += QStringLiteral("reading: ") + bad + nl + QStringLiteral("failed: ") + bad;
    EXPECT_TRUE(run.log.text().startsWith(QStringLiteral("reading: ") + good1 + nl + QStringLiteral("writing: ")))
        << run.log.text().toStdString();
    for (const QString& bad : {truncated, empty, video}) {
        EXPECT_TRUE(
            run.log.text().contains(QStringLiteral("reading: ") + bad + nl + QStringLiteral("failed: ") + bad + " ("));
        EXPECT_FALSE(run.log.text().contains(QStringLiteral("writing: ") + bad));
    }
    EXPECT_FALSE(run.log.text().contains(album)) << "album files pass without a line";
    EXPECT_TRUE(run.log.text().contains(QStringLiteral("writing: ") + out + QStringLiteral("b.tif.bmp") + nl));
    EXPECT_TRUE(run.log.text().endsWith(QStringLiteral("converted: 2, skipped: 1, failed: 3") + nl));
    EXPECT_EQ(run.report.processed, 2);
    EXPECT_EQ(run.report.failed, (QStringList{truncated, empty, video}));
    EXPECT_EQ(fixtures::ReadAll(album), QByteArray("a.jpg\r\n"));
}

// libjpeg only warns about a file that ends early and fills in the missing rows, so a cut photo
// can pass for a whole picture. The run has to count that as a failed read: saved over its source,
// the filled picture would destroy what is left of the original.
TEST(ConversionRun, ACameraPhotoCutShortFailsInReadingAndIsNeitherWrittenNorReplaced)
{
    QTemporaryDir dir;
    const QString cut = fixtures::WriteTruncatedCameraJpeg(dir.filePath(QStringLiteral("cut.jpg")));
    ASSERT_FALSE(cut.isEmpty());
    const QByteArray original = fixtures::ReadAll(cut);
    const QString out = dir.path() + QStringLiteral("/out/");
    QDir().mkpath(out);
    const QString nl = QStringLiteral("\n\r");
    // Into another folder as a BMP, then over itself as a JPEG with "Overwrite Image" on; each
    // read whole, and read smaller for a resize.
    PhotoChoices shrink;
    shrink.function = {kResize, QStringLiteral("1600"), QString(), 2, true};
    // Two targets by two sets of choices make four runs. The second target is the photo's own
    // folder with a JPEG type, so the output name would be cut.jpg itself.
    for (const RunChoices& choices : {RunChoices{13, -1, QStringLiteral("10"), true, out},
                                      RunChoices{0, 3, QStringLiteral("10"), true, dir.path() + "/"}})
        for (const PhotoChoices& photo : {PhotoChoices(), shrink}) {
            RunResult run;
            convertAll(run, {cut}, choices, photo);
            EXPECT_EQ(run.report.processed, 0);
            EXPECT_EQ(run.report.failed, QStringList{cut});
            EXPECT_TRUE(run.log.text().startsWith(QStringLiteral("reading: ") + cut + nl + QStringLiteral("failed: ")
                                                  + cut + QStringLiteral(" (")))
                << run.log.text().toStdString();
            EXPECT_TRUE(run.log.text().contains(QStringLiteral("the file is damaged (Premature end of JPEG file)")))
                << run.log.text().toStdString();
            EXPECT_FALSE(run.log.text().contains(QStringLiteral("writing: ")));
            EXPECT_TRUE(run.log.text().endsWith(QStringLiteral("converted: 0, skipped: 0, failed: 1") + nl));
        }
    // Hidden entries count too, so a temporary file left under a dot name would fail this check.
    EXPECT_TRUE(QDir(out).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    EXPECT_EQ(fixtures::ReadAll(cut), original);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("cut.jpg")});
}

// Red is converted over its own source, and blue then resolves to the same a/x.jpg. Overwrite
// allows replacing a file that was there before the run, but not one the run has just written, so
// the list order decides which photo keeps the name.
TEST(ConversionRun, ALaterPhotoOfTheSameNameNeverReplacesAnOutputOfTheRun)
{
    // An album of a/x.jpg and b/x.jpg, the window's defaults: into a/, "Overwrite Image" on.
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("a"))), QDir().mkpath(dir.filePath(QStringLiteral("b")));
    const QString red = WriteSolidJpeg(dir.filePath(QStringLiteral("a/x.jpg")), qRgb(255, 0, 0));
    const QString blue = WriteSolidJpeg(dir.filePath(QStringLiteral("b/x.jpg")), qRgb(0, 0, 255));
    ASSERT_FALSE(red.isEmpty() || blue.isEmpty());
    RunResult run;
    convertAll(run, {red, blue}, {kJpegType, 3, QStringLiteral("10"), true, dir.path() + QStringLiteral("/a/")});
    EXPECT_EQ(run.report.processed, 1);
    EXPECT_EQ(run.report.failed, QStringList{blue});
    EXPECT_TRUE(run.log.text().contains(QStringLiteral("failed: %1 (").arg(blue))) << run.log.text().toStdString();
    // The limits of 200 and 60 leave room for JPEG loss, which can shift pure red and blue a
    // little from 255 and 0.
    EXPECT_GT(qRed(CentreColour(red)), 200) << "a's photo is still in a/x.jpg";
    EXPECT_LT(qBlue(CentreColour(red)), 60);
    EXPECT_GT(qBlue(CentreColour(blue)), 200) << "b's photo is left as it was";
}

TEST(ConversionRun, WithoutOverwriteAnExistingFileIsKeptStampedOrNot)
{
    QTemporaryDir dir;
    const QString source = WriteTaggedJpeg(dir.path(), QStringLiteral("p.tif.jpg"), 64, 48, {});
    const QString existing = WriteBytes(dir.filePath(QStringLiteral("p.tif.jpg").replace(".tif.jpg", ".tif.jpg")),
                                        fixtures::ReadAll(source));
    for (bool stamp : {false, true}) {
        // Written anew on each pass. The text is no picture, so a write by the run would show in
        // the comparison.
        const QString target = WriteBytes(dir.filePath(QStringLiteral("p.tif.png")), "mine");
        PhotoChoices photo;
        photo.stamp = stamp;
        photo.stampWidth = photo.stampHeight = QStringLiteral("100");
        RunResult run;
        convertAll(run, {source}, {8, -1, QStringLiteral("10"), false, dir.path() + "/"}, photo);
        EXPECT_EQ(fixtures::ReadAll(target), QByteArray("mine")) << "stamp " << stamp;
        EXPECT_EQ(run.report.failed.size(), 1);
        EXPECT_TRUE(run.log.text().contains(QLatin1String("\"Overwrite Image\" is off")));
    }
    Q_UNUSED(existing);
    // With overwrite on, the photo converted over itself is replaced whole.
    RunResult run;
    // Type 0 gives .jpg, so p.tif.jpg keeps its name and the source is its own target.
    convertAll(run, {source}, {0, 3, QStringLiteral("10"), true, dir.path() + "/"});
    EXPECT_EQ(run.report.processed, 1);
    EXPECT_EQ(RunTool(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%wx%h"), source}),
              QStringLiteral("64x48"));
    // QDir leaves dot files out of a listing unless Hidden is asked for, so the second pattern
    // depends on that flag.
    EXPECT_TRUE(QDir(dir.path())
                    .entryList({QStringLiteral("*.part"), QStringLiteral(".*.part")}, QDir::Hidden | QDir::Files)
                    .isEmpty());
}

// The order of the list matters: the tagged JPEG goes first so that text the job kept from it
// would turn up in the BMP converted next.
TEST(ConversionRun, CommentJoinsWithCrLfAndNoPhotoCarriesAnothersMetadata)
{
    QTemporaryDir dir;
    const QString tagged = WriteTaggedJpeg(dir.path(), QStringLiteral("t.jpg"), 64, 48, QStringLiteral("Name=Ann"));
    platform::imaging::Image bmp;
    bmp.setPixels(TestPicture(64, 48), 24);
    const QString plain = dir.filePath(QStringLiteral("plain.bmp"));
    ASSERT_TRUE(bmp.save(plain, platform::imaging::format::Bmp, 24, 0));
    const QString out = dir.path() + QStringLiteral("/out/");
    QDir().mkpath(out);
    PhotoChoices photo;
    photo.addComment = true;
    // The lone LF typed here has to come out as CR LF, and the same pair joins the new text to the
    // Name=Ann already in the photo.
    photo.comment = QStringLiteral("City=Pittsburgh\nState=PA");
    RunResult run;
    convertAll(run, {tagged, plain}, {0, 3, QStringLiteral("10"), true, out}, photo);
    ASSERT_EQ(run.report.processed, 2) << run.log.text().toStdString();
    // -b prints the raw value; without it exiftool shows control characters as dots and the line
    // breaks could not be checked.
    const QString description = RunTool(QStringLiteral("exiftool"),
                                        {QStringLiteral("-b"), QStringLiteral("-ImageDescription"), out + "t.jpg"});
    EXPECT_EQ(description, QStringLiteral("Name=Ann\r\nCity=Pittsburgh\r\nState=PA"));
    EXPECT_EQ(
        RunTool(QStringLiteral("exiftool"), {QStringLiteral("-s3"), QStringLiteral("-DateTimeOriginal"), out + "t.jpg"})
            .trimmed(),
        QStringLiteral("2004:03:05 14:07:09"));
    // The BMP converted after the tagged photo gets none of its text.
    const QString leaked = RunTool(QStringLiteral("exiftool"),
                                   {QStringLiteral("-s3"), QStringLiteral("-ImageDescription"),
                                    QStringLiteral("-DateTimeOriginal"), out + "plain.jpg"});
    // addComment is on for this photo as well, yet its description is expected empty: the typed
    // comment does not go into a picture that came from a BMP.
    EXPECT_TRUE(leaked.trimmed().isEmpty()) << leaked.toStdString();
}

TEST(ConversionRun, FunctionsWorkOnThePhotoAtTheOutputDepth)
{
    QTemporaryDir dir;
    const QString source = WriteTaggedJpeg(dir.path(), QStringLiteral("r.jpg"), 160, 120, {});
    PhotoChoices photo;
    // An empty width and a height of 1, with proportions not kept, resolve to 100 by 100, so the
    // 160 by 120 photo comes out square.
    photo.function = {kResize, QString(), QStringLiteral("1"), 0, false};
    RunResult run;
    convertAll(run, {source}, {8, -1, QStringLiteral("77"), true, dir.path() + "/"}, photo);
    EXPECT_EQ(RunTool(QStringLiteral("identify"),
                      {QStringLiteral("-format"), QStringLiteral("%wx%h"), dir.filePath("r.png")}),
              QStringLiteral("100x100"));
    photo.function = {9, QStringLiteral("120"), QString(), 0, false};
    RunResult eps;
    convertAll(eps, {source}, {1, -1, QStringLiteral("10"), true, dir.path() + "/"}, photo);
    EXPECT_EQ(eps.report.processed, 1) << eps.log.text().toStdString();
}

// Driven by hand because convertAll sets no progress or stop hook. The stop is asked for once
// progress was reported twice, so two of the four photos are read and converted.
TEST(ConversionRun, ExitBetweenPhotosStopsTheRun)
{
    QTemporaryDir dir;
    QStringList photos;
    for (int i = 0; i < 4; ++i)
        photos << WriteTaggedJpeg(dir.path(), QStringLiteral("s%1.jpg").arg(i), 32, 24, {});
    ConversionLog log;
    ConversionJob job(log);
    ASSERT_TRUE(job.start({13, -1, QStringLiteral("10"), true, dir.path() + "/"}, nullptr));
    int seen = 0;
    ConversionJob::Hooks hooks;
    hooks.progress = [&](int) { ++seen; };
    hooks.stopRequested = [&] { return seen == 2; };
    const auto report = job.run(photos, hooks);
    EXPECT_TRUE(report.stopped);
    EXPECT_EQ(report.processed, 2);
    EXPECT_EQ(log.text().count(QLatin1String("reading: ")), 2);
}

TEST(ConversionRun, AQualityThatIsNotANumberRefusesTheStart)
{
    ConversionLog log;
    ConversionJob job(log);
    // Refusal covers more than text without digits: 40000 and -40000 are numbers, but lie outside
    // the signed 16-bit range of -32768 to 32767.
    for (const char* text : {"", "abc", "40000", "-40000"})
        EXPECT_FALSE(job.start({0, 3, QString::fromLatin1(text), true, "/tmp/"}, nullptr)) << text;
    // A leading blank and trailing letters are accepted, and 12.5 gives the whole number 12.
    EXPECT_TRUE(job.start({0, 3, QStringLiteral(" 12.5x"), true, "/tmp/"}, nullptr));
    EXPECT_EQ(job.quality(), 12);
}

} // namespace
