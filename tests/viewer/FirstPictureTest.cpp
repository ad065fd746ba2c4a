// A shown viewer window: the first picture it paints is the file's, whole, in place and as
// stored, before the whole file is read; the whole picture follows in the same place, and a
// command given meanwhile acts on the whole picture, with the result a synchronous load gives.
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "ViewerFixtures.h"
#include "ViewerWindowFixture.h"
#include "platform/imaging/FormatCodes.h"
#include "platform/imaging/Image.h"
#include "platform/imaging/ImageView.h"
#include "platform/imaging/codecs/JpegFileDecode.h"
#include "platform/imaging/operations/Operations.h"
#include "support/DamagedPhotos.h"
#include "support/ImagingFixtures.h"
#include "viewer/document/ViewerDocument.h"

namespace {

using namespace viewer;
using platform::imaging::ImageView;
namespace ops = platform::imaging::operations;

/// Light from left to right in red and from top to bottom in green: any turn or mirror shows.
QImage Gradient(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(40 + 180 * x / width, 30 + 200 * y / height, 90));
    return picture;
}

QString WriteJpeg(const QString& folder, const QString& name, const QImage& picture)
{
    platform::imaging::Image image;
    image.setPixels(picture, 24);
    const QString path = QDir(folder).filePath(name);
    return image.save(path, platform::imaging::format::ExifJpeg411, 24, 10) ? path : QString();
}

QImage Rendered(ImageView& view)
{
    QImage shot(view.size(), QImage::Format_RGB32);
    view.render(&shot);
    return shot;
}

double MeanDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 255;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

class FirstPictureTest : public ViewerWindowTest
{
protected:
    /// What the window showed when its image control first painted a picture.
    struct FirstPaint
    {
        bool painted = false;
        bool wholePictureHeld = false; ///< the document already held the whole picture
        QRect place;                   ///< where the picture lay in the control
        QImage shot;                   ///< the control as painted then
    };

    /// Shows a window on file as the browser's image tool does, and records its first
    /// painted picture. The record is taken in a call queued behind the paint, before the
    /// whole read that paint starts can have come back.
    std::unique_ptr<frmToolImageDisplay> show(const QString& file, FirstPaint& first)
    {
        currentFile = file;
        auto window = std::make_unique<frmToolImageDisplay>(services());
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        ImageView* view = window->LEAD1();
        QObject::connect(
            view, &ImageView::picturePainted, view,
            [&first, view, w = window.get()] {
                if (first.painted)
                    return;
                first.painted = true;
                first.wholePictureHeld = !w->pictureLoading();
                first.place = view->displayRect();
                first.shot = Rendered(*view);
            },
            Qt::QueuedConnection);
        window->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return first.painted; }, 20000)) << "no picture was painted";
        waitForPicture(*window);
        return window;
    }
};

TEST_F(FirstPictureTest, TheFirstPictureIsTheFilesWholeAndAsStoredWhereTheWholeOneComes)
{
    const QString landscape = WriteJpeg(dir.path(), QStringLiteral("landscape.jpg"), Gradient(2400, 1800));
    const QString portrait = WriteJpeg(dir.path(), QStringLiteral("portrait.jpg"), Gradient(1800, 2400));
    const QString turned = WriteJpeg(dir.path(), QStringLiteral("turned.jpg"), Gradient(2400, 1800));
    fixtures::ExifToolWrite(turned, {QStringLiteral("-n"), QStringLiteral("-Orientation=6")});
    const QString small = WriteJpeg(dir.path(), QStringLiteral("small.jpg"), Gradient(120, 90));
    const struct
    {
        QString path;
        QSize stored;
        bool reduced; ///< a reduced picture comes first, before the whole read
    } cases[] = {
        {landscape, {2400, 1800}, true},
        {portrait, {1800, 2400}, true},
        // The pixels show as stored; the orientation tag travels with the metadata on save.
        {turned, {2400, 1800}, true},
        {small, {120, 90}, false},
        {viewerfixtures::TextPng(dir.path()), {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        FirstPaint first;
        auto w = show(c.path, first);
        ASSERT_TRUE(first.painted);
        EXPECT_EQ(first.wholePictureHeld, !c.reduced);
        const QSize stored = c.stored.isValid() ? c.stored : w->document().image().pixels().size();
        EXPECT_EQ(w->document().image().pixels().size(), stored);
        EXPECT_EQ(first.place.size(), ImageView::displayedSize(stored, w->LEAD1()->size(), true, 100));
        EXPECT_EQ(w->LEAD1()->displayRect(), first.place) << "the whole picture comes in the same place";
        EXPECT_LT(MeanDifference(first.shot, Rendered(*w->LEAD1())), 2.0) << "the same picture, the same way up";
        // The whole picture's reduction, made beside the window's thread, is the one its paint makes.
        ImageView fresh;
        fresh.resize(w->LEAD1()->size());
        fresh.setPaintSizeMode(ImageView::Fit);
        fresh.setImage(w->document().image());
        EXPECT_EQ(Rendered(fresh), Rendered(*w->LEAD1()));
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Lumora Explorer  View/Enhance Image     File: ") + c.path);
    }
}

TEST_F(FirstPictureTest, ACommandRightAfterTheFirstPictureActsOnTheWholePicture)
{
    const QString photo = WriteJpeg(dir.path(), QStringLiteral("photo.jpg"), Gradient(2400, 1800));
    currentFile = photo;
    auto w = std::make_unique<frmToolImageDisplay>(services());
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    bool flipped = false;
    // Queued behind the first paint of the picture: the whole read has only been asked for.
    QObject::connect(
        w->LEAD1(), &ImageView::picturePainted, w.get(),
        [&] {
            if (flipped)
                return;
            flipped = true;
            EXPECT_TRUE(w->pictureLoading());
            w->menuItem(QStringLiteral("mnuFlipImage"))->trigger();
        },
        Qt::QueuedConnection);
    w->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return flipped; }, 20000));
    EXPECT_FALSE(w->pictureLoading()) << "the command read the file to the end first";

    ViewerDocument reference(QStringLiteral("Lumora Explorer 5.2.0"), 10);
    ASSERT_TRUE(reference.load(photo).ok);
    const QImage flippedWhole = ops::Flip(reference.image().pixels());
    EXPECT_EQ(w->document().image().pixels(), flippedWhole);
    EXPECT_EQ(w->LEAD1()->image().pixels(), flippedWhole) << "the view shows the edit";
    // A read still on its way when the command came must not bring the unflipped picture back.
    QCoreApplication::processEvents();
    EXPECT_EQ(w->LEAD1()->image().pixels(), flippedWhole);

    // Saved, the edit is what a document that loaded the file at once writes, byte for byte.
    const QString windowCopy = QDir(dir.path()).filePath(QStringLiteral("window.jpg"));
    const QString documentCopy = QDir(dir.path()).filePath(QStringLiteral("document.jpg"));
    platform::imaging::SaveImageChoice choice;
    choice.formatCode = platform::imaging::format::ExifJpeg411;
    choice.qualityFactor = 10;
    choice.fileName = windowCopy;
    dialogs.saveAnswers = {choice};
    w->saveAs();
    reference.replacePixels(flippedWhole);
    choice.fileName = documentCopy;
    const QDateTime now = QDateTime::currentDateTime();
    ASSERT_TRUE(reference.saveAs(choice, w->metadataPanel()->heldTexts(), now).ok);
    const QByteArray written = fixtures::ReadAll(windowCopy);
    ASSERT_FALSE(written.isEmpty());
    // The software slot's date may differ by a second: the pixels' data are compared whole.
    EXPECT_EQ(QImage::fromData(written), QImage::fromData(fixtures::ReadAll(documentCopy)));
    EXPECT_EQ(written.size(), fixtures::ReadAll(documentCopy).size());
}

// The whole picture, held as RGB32 for the view, shows pixel for pixel as the same file's
// picture held as RGB888 (a plain load, how the view got it before) is shown.
TEST_F(FirstPictureTest, TheWholePictureShowsAsThePlainLoadOfTheFileShows)
{
    const QString photo = viewerfixtures::CameraJpeg(dir.path(), QStringLiteral("shown.jpg"), 2400, 1800);
    FirstPaint first;
    auto w = show(photo, first);
    ASSERT_FALSE(w->pictureLoading());
    platform::imaging::Image plain;
    ASSERT_TRUE(plain.load(photo));
    ASSERT_EQ(plain.pixels().format(), QImage::Format_RGB888);
    ImageView before;
    before.resize(w->LEAD1()->size());
    before.setPaintSizeMode(ImageView::Fit);
    before.setImage(plain);
    EXPECT_LT(w->LEAD1()->displayRect().width(), 2400);
    EXPECT_EQ(Rendered(*w->LEAD1()), Rendered(before));
}

// Typing into the description box while the photo is still being read: the box takes
// nothing until the file's text is in, so what it shows is what Save writes.
TEST_F(FirstPictureTest, TheDescriptionBoxWaitsForTheFilesText)
{
    const QString photo = viewerfixtures::CameraJpeg(dir.path(), QStringLiteral("described.jpg"), 4000, 3000);
    const QString stored = QStringLiteral("Place=Zurich\r\nWho=Ann\r\n");
    currentFile = photo;
    auto w = std::make_unique<frmToolImageDisplay>(services());
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    QPlainTextEdit* box = w->metadataPanel()->txtTags();
    bool typed = false;
    // Queued behind the first paint: the whole read has been asked for and is on its way.
    QObject::connect(
        w->LEAD1(), &ImageView::picturePainted, w.get(),
        [&] {
            if (typed)
                return;
            typed = true;
            EXPECT_TRUE(w->pictureLoading());
            EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("Lumora Explorer - View/Enhance Image")));
            w->findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
            box->setFocus();
            QTest::keyClicks(box, QStringLiteral("Typed while loading"));
            EXPECT_EQ(box->toPlainText(), QString()) << "the box took typing the file's text would replace";
        },
        Qt::QueuedConnection);
    w->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return typed; }, 20000));
    waitForPicture(*w);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Place=Zurich\nWho=Ann\n"));
    w->save();
    EXPECT_TRUE(boxes.texts.isEmpty());
    EXPECT_EQ(fixtures::RunBinary(QStringLiteral("exiftool"),
                                  {QStringLiteral("-b"), QStringLiteral("-ImageDescription"), photo}),
              stored.toUtf8());

    // Once the text is in, typing goes into the box and Save writes it.
    box->moveCursor(QTextCursor::End);
    QTest::keyClicks(box, QStringLiteral("Note=late"));
    w->save();
    EXPECT_EQ(fixtures::RunBinary(QStringLiteral("exiftool"),
                                  {QStringLiteral("-b"), QStringLiteral("-ImageDescription"), photo}),
              (stored + QStringLiteral("Note=late")).toUtf8());
}

TEST_F(FirstPictureTest, AFileOpenedBehindTheMetadataTabIsReadToTheEnd)
{
    FirstPaint first;
    auto w = show(WriteJpeg(dir.path(), QStringLiteral("a.jpg"), Gradient(2400, 1800)), first);
    auto* tabs = w->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    ASSERT_TRUE(tabs);
    tabs->setCurrentIndex(1);
    const QString next = WriteJpeg(dir.path(), QStringLiteral("b.jpg"), Gradient(1800, 2400));
    dialogs.openAnswers = {next};
    w->OpenImageFile();
    waitForPicture(*w);
    EXPECT_EQ(w->LEAD1()->image().pixels().size(), QSize(1800, 2400));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Lumora Explorer  View/Enhance Image     File: ") + next);
}

TEST_F(FirstPictureTest, ABrokenJpegSaysWhatASynchronousLoadSays)
{
    const QString cut = fixtures::WriteTruncatedCameraJpeg(QDir(dir.path()).filePath(QStringLiteral("cut.jpg")));
    const QString headless = QDir(dir.path()).filePath(QStringLiteral("headless.jpg"));
    fixtures::WriteAll(headless, QByteArray("\xFF\xD8\xFF\xE0 not a header", 18));
    const QString huge = QDir(dir.path()).filePath(QStringLiteral("huge.jpg"));
    {
        // A header that claims 20000 x 20000: past the viewer's pixel limit.
        QByteArray bytes = fixtures::CameraSizedJpeg();
        const int sof = bytes.indexOf(QByteArray("\xFF\xC0", 2));
        ASSERT_GT(sof, 0);
        bytes[sof + 5] = char(20000 >> 8), bytes[sof + 6] = char(20000 & 255);
        bytes[sof + 7] = char(20000 >> 8), bytes[sof + 8] = char(20000 & 255);
        fixtures::WriteAll(huge, bytes);
    }
    // A valid small picture followed by 20 GB of zeros (sparse: no room on the disk).
    const QString padded = viewerfixtures::CameraJpeg(dir.path(), QStringLiteral("padded.jpg"), 64, 48);
    ASSERT_TRUE(QFile(padded).resize(qint64(20) << 30));
    for (const QString& path : {cut, headless, huge, padded}) {
        SCOPED_TRACE(path.toStdString());
        ViewerDocument reference(QStringLiteral("Lumora Explorer 5.2.0"), 10);
        const Outcome expected = reference.load(path);
        ASSERT_TRUE(expected.mustTell);
        boxes.texts.clear();
        currentFile = path;
        auto w = std::make_unique<frmToolImageDisplay>(services());
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        waitForPicture(*w);
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_EQ(boxes.texts[0], expected.message);
        EXPECT_EQ(w->LEAD1()->isHidden(), !expected.ok);
    }
}

// The reduced picture: the smallest DCT scale that covers the wanted size, read from the file.
TEST(JpegFileDecode, TheSmallestScaleThatCoversTheWantedSize)
{
    QTemporaryDir dir;
    const QString photo = WriteJpeg(dir.path(), QStringLiteral("p.jpg"), Gradient(4000, 3000));
    const struct
    {
        QSize wanted;
        int eighths;
        QSize decoded;
    } cases[] = {
        {{500, 375}, 1, {500, 375}},     {{501, 375}, 2, {1000, 750}},    {{1200, 800}, 3, {1500, 1125}},
        {{1600, 1200}, 4, {2000, 1500}}, {{3500, 2600}, 7, {3500, 2625}},
    };
    platform::imaging::Image whole;
    ASSERT_TRUE(whole.load(photo));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.eighths);
        const auto first = platform::imaging::DecodeJpegFileToCover(
            photo, [&](QSize) { return c.wanted; }, true);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->fileSize, QSize(4000, 3000));
        EXPECT_EQ(first->eighths, c.eighths);
        EXPECT_EQ(first->image.size(), c.decoded);
        const QImage expected = whole.pixels()
                                    .scaled(c.decoded, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                    .convertToFormat(QImage::Format_RGB32);
        EXPECT_LT(MeanDifference(first->image, expected), 2.0);
    }
    const auto none = platform::imaging::DecodeJpegFileToCover(
        photo, [](QSize full) { return full; }, true);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->image.isNull()) << "no reduced scale covers the whole size";
    EXPECT_FALSE(platform::imaging::DecodeJpegFileToCover(
        viewerfixtures::TextPng(dir.path()), [](QSize s) { return s; }, false));
}

} // namespace
