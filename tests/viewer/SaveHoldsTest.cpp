// File > Save never holds the viewer's window for long: a Save given while a large photo is
// still being read waits for that read instead of reading the file again on the window's
// thread, and an edited photo is encoded and written beside it. The window's longest wait is
// timed on its own thread against the half second the window may be held; the saved file is
// checked with exiftool.
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <utility>

#include "ViewerFixtures.h"
#include "ViewerWindowFixture.h"
#include "platform/imaging/FormatCodes.h"
#include "platform/imaging/Image.h"
#include "platform/imaging/ImageView.h"
#include "support/ImagingFixtures.h"
#include "support/TimerWaits.h"

namespace {

using namespace viewer;
using platform::imaging::ImageView;

constexpr qint64 kLongestHoldMs = 500;

// A 27-MP photo textured as a camera's, so that its decode and encode cost what a camera
// photo's do, with the camera's tags and a description.
QString CameraSizedPhoto(const QString& folder)
{
    QImage pixels(6000, 4500, QImage::Format_RGB888);
    QRandomGenerator random(27);
    for (int y = 0; y < pixels.height(); ++y) {
        uchar* line = pixels.scanLine(y);
        for (int i = 0; i < pixels.width() * 3; ++i)
            line[i] = uchar(60 + (i / 3) * 120 / pixels.width() + random.bounded(40u));
    }
    platform::imaging::Image image;
    image.setPixels(pixels, 24);
    const QString path = QDir(folder).filePath(QStringLiteral("large.jpg"));
    EXPECT_TRUE(image.save(path, platform::imaging::format::ExifJpeg411, 24, 10)) << image.lastError().toStdString();
    fixtures::ExifToolWrite(path, {QStringLiteral("-Make=Lumix"), QStringLiteral("-ImageDescription=Place=Zurich")});
    return path;
}

double MeanDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 255;
    const QImage x = a.convertToFormat(QImage::Format_RGB888), y = b.convertToFormat(QImage::Format_RGB888);
    double sum = 0;
    for (int row = 0; row < x.height(); row += 7)
        for (int i = 0; i < x.width() * 3; ++i)
            sum += std::abs(int(x.constScanLine(row)[i]) - int(y.constScanLine(row)[i]));
    return sum / (double(x.width()) * ((x.height() + 6) / 7) * 3);
}

class SaveHoldsTest : public ViewerWindowTest
{
protected:
    /// A window on file, shown, that runs step once, queued behind the first paint of a
    /// picture: the whole read has then only been asked for. done is set once it has run.
    std::unique_ptr<frmToolImageDisplay> showThen(const QString& file, std::function<void(frmToolImageDisplay&)> step,
                                                  bool& done)
    {
        currentFile = file;
        auto window = std::make_unique<frmToolImageDisplay>(services());
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        QObject::connect(
            window->LEAD1(), &ImageView::picturePainted, window.get(),
            [w = window.get(), step = std::move(step), &done] {
                if (!std::exchange(done, true))
                    step(*w);
            },
            Qt::QueuedConnection);
        window->show();
        return window;
    }
};

TEST_F(SaveHoldsTest, SaveHoldsTheWindowUnderHalfASecond)
{
    struct Case
    {
        const char* name;
        bool whileReading; // Save right after the first picture, while the whole photo is read
        bool edited;       // the photo flipped first: Save encodes it again
    };
    const Case cases[] = {{"while the photo is read", true, false}, {"an edited photo", false, true}};
    const QString made = CameraSizedPhoto(dir.path());
    const QByteArray scan = fixtures::JpegScanData(fixtures::ReadAll(made));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString photo = QDir(dir.path()).filePath(QString::fromLatin1(c.name).replace(' ', '_') + ".jpg");
        ASSERT_TRUE(QFile::copy(made, photo));
        thumbnailUpdates = 0;
        std::optional<testkit::LongestTimerWait> hold;
        const auto saveNow = [&hold](frmToolImageDisplay& window) {
            hold.emplace();
            window.menuItem(QStringLiteral("mnuSingleFileSave"))->trigger();
        };
        bool painted = false;
        auto w = showThen(
            photo,
            [&](frmToolImageDisplay& shown) {
                if (c.whileReading) {
                    EXPECT_TRUE(shown.pictureLoading());
                    saveNow(shown);
                }
            },
            painted);
        if (!c.whileReading) {
            waitForPicture(*w);
            // The edit and its paint hold the window on their own; the Save is timed after them.
            QSignalSpy flipPainted(w->LEAD1(), &ImageView::picturePainted);
            w->menuItem(QStringLiteral("mnuFlipImage"))->trigger();
            ASSERT_TRUE(flipPainted.wait(20000));
            saveNow(*w);
        }
        // The browser's cell is asked for again once the file is written.
        ASSERT_TRUE(QTest::qWaitFor([&] { return hold && thumbnailUpdates > 0 && !w->pictureLoading(); }, 60000));
        QTest::qWait(50); // a second update that should not come gets its chance to
        EXPECT_LT(hold->ms(), kLongestHoldMs);
        RecordProperty(std::string("longest hold ms, ") + c.name, int(hold->ms()));
        EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(' ').toStdString();
        EXPECT_EQ(thumbnailUpdates, 1);
        EXPECT_EQ(fixtures::ExifTool(photo, QStringLiteral("Make")), QStringLiteral("Lumix"));
        EXPECT_EQ(fixtures::ExifTool(photo, QStringLiteral("ImageDescription")), QStringLiteral("Place=Zurich"));
        if (c.edited)
            EXPECT_LT(MeanDifference(QImage(photo), QImage(made).mirrored(false, true)), 3.0);
        else
            EXPECT_EQ(fixtures::JpegScanData(fixtures::ReadAll(photo)), scan) << "the image data as they were";
    }
}

// A Save waiting for the photo's read is not lost when the window closes (or another file is
// opened) first: it is done then, as it would have been had it not waited.
TEST_F(SaveHoldsTest, ASaveWaitingForTheReadIsDoneWhenTheWindowCloses)
{
    const QString photo = viewerfixtures::CameraJpeg(dir.path(), QStringLiteral("closed.jpg"), 2400, 1800);
    bool closed = false;
    auto w = showThen(
        photo,
        [](frmToolImageDisplay& shown) {
            ASSERT_TRUE(shown.pictureLoading());
            shown.menuItem(QStringLiteral("mnuSingleFileSave"))->trigger();
            shown.close();
        },
        closed);
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 20000));
    EXPECT_EQ(thumbnailUpdates, 1) << "saved";
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(' ').toStdString();
    EXPECT_EQ(fixtures::RunBinary(QStringLiteral("exiftool"),
                                  {QStringLiteral("-b"), QStringLiteral("-ImageDescription"), photo}),
              QByteArray("Place=Zurich\r\nWho=Ann\r\n"));
    EXPECT_EQ(fixtures::ExifTool(photo, QStringLiteral("Make")), QStringLiteral("Lumix"));
}

} // namespace
