// The viewer window offscreen: tabs per file kind, zoom items and the view, settings,
// saving, the print hand-off and scanning, with scripted dialogs, boxes and scanner.
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "ViewerFixtures.h"
#include "ViewerWindowFixture.h"
#include "platform/imaging/FormatCodes.h"
#include "platform/imaging/ImageView.h"
#include "platform/imaging/dialogs/ImageDialogs.h"
#include "platform/scanner/FakeScanner.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/MessageBoxes.h"
#include "support/DamagedPhotos.h"
#include "support/ImagingFixtures.h"
#include "support/TempUserDirs.h"
#include "viewer/document/PrintHandOff.h"
#include "viewer/window/MetadataPanel.h"
#include "viewer/window/ViewerInstance.h"
#include "viewer/window/frmToolImageDisplay.h"

namespace {

using namespace viewer;
using platform::imaging::ImageView;

// Each file is opened in a window of its own, so no tab or caption can be left over from the kind
// before. The flags stand in tab order, and VisibleTabs returns them in that order too.
TEST_F(ViewerWindowTest, TabsAndCaptionsFollowTheFileKind)
{
    const struct
    {
        QString path;
        std::vector<bool> tabs;
        QString label13;
    } cases[] = {
        {viewerfixtures::CameraJpeg(dir.path()), {true, true, true, true, false}, "Model:"},
        {viewerfixtures::TextPng(dir.path()), {true, true, false, false, false}, "Disc. :"},
        {viewerfixtures::DicomFile(dir.path()), {true, false, false, false, true}, "Model:"},
        {viewerfixtures::PlainBmp(dir.path()), {true, false, false, false, false}, "Model:"},
    };
    for (const auto& c : cases) {
        auto w = open(c.path);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Lumora Explorer  View/Enhance Image     File: ") + c.path);
        EXPECT_EQ(VisibleTabs(*w), c.tabs) << c.path.toStdString();
        EXPECT_EQ(w->metadataPanel()->label(QStringLiteral("Label13"))->text(), c.label13);
    }
    auto jpeg = open(cases[0].path);
    // The description is stored with CR LF line ends; dropping any CR lets the text be compared by
    // its lines alone.
    EXPECT_EQ(jpeg->metadataPanel()->txtTags()->toPlainText().remove(QLatin1Char('\r')),
              QStringLiteral("Place=Zurich\nWho=Ann\n"));
    EXPECT_EQ(jpeg->metadataPanel()->tagField(metadata::GeneralTagFields::Make)->text(), "Lumix");
    EXPECT_GT(jpeg->metadataPanel()->list(GpsTab)->rowCount(), 0);
    auto dicom = open(cases[2].path);
    EXPECT_GT(dicom->metadataPanel()->list(DicomTab)->rowCount(), 0);
}

// Both files go through the same window: the camera photo fills the description, the tag fields
// and the camera list, and the bitmap, which has none of these, must leave them empty.
TEST_F(ViewerWindowTest, ANewFileNeverShowsThePreviousFilesFields)
{
    auto w = open(viewerfixtures::CameraJpeg(dir.path()));
    dialogs.openAnswers = {viewerfixtures::PlainBmp(dir.path())};
    w->OpenImageFile();
    // OpenImageFile returns while the file may still be being read, so the fields are looked at
    // only after this wait.
    waitForPicture(*w);
    EXPECT_EQ(w->metadataPanel()->txtTags()->toPlainText(), QString());
    EXPECT_EQ(w->metadataPanel()->tagField(metadata::GeneralTagFields::Make)->text(), QString());
    EXPECT_EQ(w->metadataPanel()->list(CameraTab)->rowCount(), 0);
    EXPECT_EQ(w->document().imageFormat(), platform::imaging::format::Bmp);
    ASSERT_TRUE(dialogs.lastOpen);
    EXPECT_EQ(dialogs.lastOpen->title, QStringLiteral("Open File"));
}

TEST_F(ViewerWindowTest, ZoomItemsAndTheViewAgree)
{
    auto w = open(viewerfixtures::CameraJpeg(dir.path()));
    ImageView* view = w->LEAD1();
    EXPECT_TRUE(view->fitsToControl()) << "a first run fits the picture";
    // Goes through the zoom items as the menu would trigger them. A factor of 0 stands for fitting
    // the picture; any other is a percentage of the photo's 320 pixels, so 50 gives a width of 160
    // and 200 gives 640.
    for (int item = 0; item < int(kZoomItems.size()); ++item) {
        w->menuItem(QLatin1String(kZoomItems[item].name))->trigger();
        EXPECT_EQ(w->zoomChecks(), OnlyChecked(item));
        if (kZoomItems[item].factor == 0) {
            EXPECT_TRUE(view->fitsToControl());
        } else {
            EXPECT_FALSE(view->fitsToControl());
            EXPECT_EQ(view->zoomFactor(), kZoomItems[item].factor);
            EXPECT_EQ(view->imageRect().width(), 320 * kZoomItems[item].factor / 100);
        }
    }
    EXPECT_EQ(view->paintSizeMode(), ImageView::Fit) << "a factor after fitting keeps the mode";
    w->menuItem(QStringLiteral("mnuZoom50"))->trigger();
    // 50 plus 10 gives 60, a factor no menu item stands for, so no item stays checked. The step
    // also moves the paint mode from Fit to Zoom, which choosing a factor from the menu did not
    // do.
    w->zoomStepBy(10);
    EXPECT_EQ(w->zoomChecks(), ZoomChecks{});
    EXPECT_EQ(view->paintSizeMode(), ImageView::Zoom);
    EXPECT_EQ(view->zoomFactor(), 60);
    // Twenty steps down from 60 would end at -140, so the zoom must stop at its lower limit on the
    // way.
    for (int i = 0; i < 20; ++i)
        w->zoomStepBy(-10);
    EXPECT_EQ(view->zoomFactor(), ImageView::kMinZoom);
}

// The two windows share only the fixture's settings store and the photo. The first is destroyed at
// the end of its block, so what the second shows of the zoom can only have come through the store.
TEST_F(ViewerWindowTest, SettingsAreWrittenAtExitAndRestored)
{
    const QString photo = viewerfixtures::CameraJpeg(dir.path());
    {
        auto w = open(photo);
        w->menuItem(QStringLiteral("mnuZoom200"))->trigger();
        w->exit();
    }
    const QString section = QStringLiteral("ImageDisplay");
    for (const char* key : {"Me.TOp", "Me.Left", "Me.Height", "Me.Width", "LEAD1.PaintSizeMode"})
        EXPECT_TRUE(store.contains(section, QLatin1String(key))) << key;
    // Checked states are stored as the words True and False, and unchecked items are written as
    // well.
    EXPECT_EQ(store.get(section, QStringLiteral("mnuZoom200.Checked")), "True");
    EXPECT_EQ(store.get(section, QStringLiteral("mnuZoomOut.Checked")), "False");
    EXPECT_EQ(store.get(section, QStringLiteral("LEAD1.PaintSizeMode")), "3");
    auto again = open(photo);
    // Item 5 is the 200 percent one. Its check mark, the view's factor and the view no longer
    // fitting must all come back together.
    EXPECT_EQ(again->zoomChecks(), OnlyChecked(5));
    EXPECT_EQ(again->LEAD1()->zoomFactor(), 200);
    EXPECT_FALSE(again->LEAD1()->fitsToControl());
}

TEST_F(ViewerWindowTest, SaveWritesTheDescriptionAndUpdatesTheThumbnailOnce)
{
    const QString photo = viewerfixtures::CameraJpeg(dir.path());
    auto w = open(photo);
    w->metadataPanel()->txtTags()->setPlainText(QStringLiteral("Place=Bern\nWho=Bo\n"));
    w->save();
    // The picture itself is unedited, so the save is finished when save() returns and the count
    // can be read without a wait.
    EXPECT_EQ(thumbnailUpdates, 1);
    EXPECT_TRUE(boxes.texts.isEmpty());
    // Read with -b so that the line ends arrive as stored: the box's plain LF must have become CR
    // LF in the file.
    EXPECT_EQ(QString::fromUtf8(fixtures::RunBinary(
                  QStringLiteral("exiftool"), {QStringLiteral("-b"), QStringLiteral("-ImageDescription"), photo})),
              QStringLiteral("Place=Bern\r\nWho=Bo\r\n"));
    // A file opened with File Open is not the browser's: no thumbnail update.
    dialogs.openAnswers = {viewerfixtures::TextPng(dir.path())};
    w->OpenImageFile();
    waitForPicture(*w);
    w->save();
    EXPECT_EQ(thumbnailUpdates, 1);
}

// The description box against the file: an untouched description goes back exactly as it
// was read, and text typed into the box of a file without one starts where the typing did.
TEST_F(ViewerWindowTest, TheDescriptionIsWrittenAsLoadedOrAsTyped)
{
    struct Case
    {
        const char* name;
        const char* stored; // nullptr: no description at all
        const char* typed;  // nullptr: the box is left alone
        const char* written;
    };
    const Case cases[] = {
        {"none, untouched", nullptr, nullptr, ""},
        {"none, typed", nullptr, "Place=Lake", "Place=Lake"},
        {"without a final line end, untouched", "Place=Bern", nullptr, "Place=Bern"},
        {"lone line ends, untouched", "A=1\nB=2", nullptr, "A=1\nB=2"},
        {"a line typed at the end", "A=1\r\n", "B=2", "A=1\r\nB=2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The photo is made again under the same name in each pass, so no case starts from what
        // the one before it saved.
        const QString photo = viewerfixtures::CameraJpeg(dir.path(), QStringLiteral("described.jpg"));
        // CameraJpeg has already written a description. exiftool deletes a tag that is given an
        // empty value, which is how the cases without a stored description get a file with none.
        fixtures::ExifToolWrite(photo,
                                {QStringLiteral("-ImageDescription=") + QString::fromLatin1(c.stored ? c.stored : "")});
        auto w = open(photo);
        QPlainTextEdit* box = w->metadataPanel()->txtTags();
        if (!c.stored) {
            EXPECT_EQ(box->toPlainText(), QString()) << "no empty line to type behind";
        }
        if (c.typed) {
            box->setFocus();
            // Typing starts behind the last character. After "A=1\r\n" that is the empty second
            // line, so "B=2" gives "A=1\r\nB=2", and no line end is added behind it.
            box->moveCursor(QTextCursor::End);
            QTest::keyClicks(box, QString::fromLatin1(c.typed));
        }
        w->save();
        EXPECT_TRUE(boxes.texts.isEmpty());
        EXPECT_EQ(QString::fromUtf8(fixtures::RunBinary(
                      QStringLiteral("exiftool"), {QStringLiteral("-b"), QStringLiteral("-ImageDescription"), photo})),
                  QString::fromLatin1(c.written));
    }
}

// The Resize and Histogram windows of another tool read the viewer's picture: the viewer
// is made for them without being shown, and is the one window a later opening shows.
TEST_F(ViewerWindowTest, TheViewerForDialogsIsMadeUnshownAndShownLater)
{
    // The instance belongs to the whole process, so this holds only if no earlier test has left
    // one behind.
    ASSERT_EQ(ImageViewerInstance(), nullptr);
    const QString photo = viewerfixtures::CameraJpeg(dir.path(), QStringLiteral("dialogs.jpg"), 96, 64);
    currentFile = photo;
    // A QPointer turns null if the window is deleted elsewhere, so a lost window fails the next
    // check instead of leaving a dangling pointer.
    QPointer<frmToolImageDisplay> hidden = ImageViewerForDialogs(services());
    ASSERT_TRUE(hidden);
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_EQ(hidden->document().imageFile(), photo);
    // Checked with no wait in between: a dialog reads the pixels as soon as it has the window, so
    // they must be there on return.
    EXPECT_EQ(hidden->LEAD1()->image().pixels().size(), QSize(96, 64)) << "its load steps ran";
    EXPECT_EQ(ImageViewerInstance(), hidden.data());
    EXPECT_EQ(ImageViewerForDialogs(services()), hidden.data()) << "one window in the process";

    // The host now names another file, so the check below can tell whether showing the window
    // loads the current file or keeps the photo.
    currentFile = viewerfixtures::TextPng(dir.path());
    QWidget owner;
    EXPECT_EQ(ShowImageViewer(services(), &owner), hidden.data());
    EXPECT_TRUE(hidden->isVisible());
    EXPECT_EQ(hidden->document().imageFile(), photo) << "a shown window keeps its file";
    // No unique_ptr holds this window. It is deleted here while the services it was given still
    // exist, and so that later tests find no instance.
    delete hidden.data();
    EXPECT_EQ(ImageViewerInstance(), nullptr);
}

// The window has held a good photo before the open fails. Save must write neither that earlier
// picture nor its texts into the file that could not be read.
TEST_F(ViewerWindowTest, SaveAfterAFailedOpenWritesNothing)
{
    auto w = open(viewerfixtures::CameraJpeg(dir.path()));
    const QString broken = QDir(dir.path()).filePath(QStringLiteral("broken.jpg"));
    fixtures::WriteAll(broken, "text, not a picture");
    dialogs.openAnswers = {broken};
    w->OpenImageFile();
    waitForPicture(*w);
    EXPECT_TRUE(w->LEAD1()->isHidden());
    // The title differs from that of a picture that was read: a dash follows the product name
    // here, where the other has two spaces.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Lumora Explorer - View/Enhance Image     File: ") + broken);
    w->save();
    EXPECT_EQ(fixtures::ReadAll(broken), QByteArray("text, not a picture"));
    // This counts the open and the Save together: one box between them. ASSERT, because the lines
    // below index into the list.
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].contains(broken));
    EXPECT_FALSE(boxes.texts[0].contains(QStringLiteral("picture")))
        << "none is shown: " << boxes.texts[0].toStdString();
}

// Three ways to write over the damaged file are tried and refused in turn: Save with changed
// texts, Save As, and Save of a flipped picture. The file's bytes are compared after each, and the
// wording of the question must fit what would be lost.
TEST_F(ViewerWindowTest, ADamagedPhotoIsShownWithAWordAndNeverWrittenOverUnasked)
{
    const QString cut = fixtures::WriteTruncatedCameraJpeg(QDir(dir.path()).filePath(QStringLiteral("cut.jpg")));
    ASSERT_FALSE(cut.isEmpty());
    const QByteArray original = fixtures::ReadAll(cut);
    auto w = open(cut);
    EXPECT_FALSE(w->LEAD1()->isHidden()) << "what could be read is shown";
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].contains(QStringLiteral("is damaged"))) << boxes.texts[0].toStdString();

    // Changes the texts but not the picture, so this Save has something to write and the question
    // is about the texts alone.
    w->metadataPanel()->txtTags()->setPlainText(QStringLiteral("Place=Bern\n"));
    boxes.answers = {QMessageBox::No};
    w->save();
    ASSERT_EQ(boxes.texts.size(), 2);
    EXPECT_EQ(boxes.icons.last(), platform::BoxIcon::Question);
    EXPECT_TRUE(boxes.texts[1].contains(cut));
    // The picture is as loaded: Save would write only the texts, and the question says so.
    EXPECT_TRUE(boxes.texts[1].contains(QStringLiteral("only the description and tags")))
        << boxes.texts[1].toStdString();
    EXPECT_FALSE(boxes.texts[1].contains(QStringLiteral("may be lost"))) << boxes.texts[1].toStdString();
    EXPECT_EQ(fixtures::ReadAll(cut), original);
    // Checked before Save As, which runs the thumbnail update even when nothing is saved.
    EXPECT_EQ(thumbnailUpdates, 0);

    // Save As over the same file asks as well, and writes the picture over it.
    platform::imaging::SaveImageChoice choice;
    choice.fileName = cut;
    choice.formatCode = platform::imaging::format::Jfif;
    dialogs.saveAnswers = {choice};
    boxes.answers = {QMessageBox::No};
    w->saveAs();
    ASSERT_EQ(boxes.texts.size(), 3);
    EXPECT_TRUE(boxes.texts[2].contains(QStringLiteral("may be lost"))) << boxes.texts[2].toStdString();
    EXPECT_EQ(fixtures::ReadAll(cut), original);

    // So does Save of an edited picture.
    w->menuItem(QStringLiteral("mnuFlipImage"))->trigger();
    boxes.answers = {QMessageBox::No};
    w->save();
    ASSERT_EQ(boxes.texts.size(), 4);
    EXPECT_TRUE(boxes.texts[3].contains(QStringLiteral("may be lost"))) << boxes.texts[3].toStdString();
    EXPECT_EQ(fixtures::ReadAll(cut), original);
    // The wildcard and the Hidden flag also catch a temporary file left beside the photo with
    // "cut" in its name; after three refusals only the photo may be there.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*cut*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("cut.jpg")});
}

// Mean difference of two pictures of the same size, per channel (0 to 255).
double MeanDifference(const QImage& a, const QImage& b)
{
    // With both in RGB888, byte i of a row is the same channel in each picture, whatever format
    // the files were decoded to.
    const QImage x = a.convertToFormat(QImage::Format_RGB888), y = b.convertToFormat(QImage::Format_RGB888);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int i = 0; i < x.width() * 3; ++i)
            sum += std::abs(int(x.constScanLine(row)[i]) - int(y.constScanLine(row)[i]));
    // If every channel is off by 3 the result is 3. When the first picture could not be read it
    // has no pixels, 0 is divided by 0, and the NaN fails the callers' less-than check.
    return sum / (double(x.width()) * x.height() * 3);
}

// Three saves of one window follow each other: texts only, which must leave the compressed data
// byte for byte; a flipped picture, which has to be encoded again; and the flip undone. Each
// starts from the file the one before it wrote, so their order matters.
TEST_F(ViewerWindowTest, SaveKeepsTheImageDataOfAnUneditedPhotoAndTheSamplingOfAnEditedOne)
{
    const QString photo = viewerfixtures::FullColourExifJpeg(dir.path());
    const QByteArray scan = fixtures::JpegScanData(fixtures::ReadAll(photo));
    // Decoded now, before any Save, because the file on disk is written over three times below.
    const QImage original = QImage(photo);
    auto w = open(photo);
    w->metadataPanel()->txtTags()->setPlainText(QStringLiteral("Place=Lake\n"));
    w->save();
    EXPECT_TRUE(boxes.texts.isEmpty());
    EXPECT_EQ(fixtures::JpegScanData(fixtures::ReadAll(photo)), scan) << "the image data as they were";
    EXPECT_EQ(viewerfixtures::JpegSampling(photo), QStringLiteral("1x1,1x1,1x1"));

    w->menuItem(QStringLiteral("mnuFlipImage"))->trigger();
    w->save();
    // An edited picture is encoded and written beside the window: the cell is asked for once it is.
    ASSERT_TRUE(QTest::qWaitFor([&] { return thumbnailUpdates == 2; }, 20000));
    EXPECT_EQ(viewerfixtures::JpegSampling(photo), QStringLiteral("1x1,1x1,1x1")) << "an edit keeps 4:4:4";
    // The flip swaps top and bottom, as mirrored(false, true) does. Encoding to JPEG again shifts
    // values slightly, so a mean of up to 3 in 255 is let through; a picture left unflipped should
    // be well above that.
    EXPECT_LT(MeanDifference(QImage(photo), original.mirrored(false, true)), 3.0);

    // Undone back to the picture first loaded, which the file no longer holds: written again.
    w->menuItem(QStringLiteral("mnuUndoLast"))->trigger();
    w->save();
    ASSERT_TRUE(QTest::qWaitFor([&] { return thumbnailUpdates == 3; }, 20000));
    EXPECT_LT(MeanDifference(QImage(photo), original), 3.0);
    // The description typed before the first Save must survive both encodings.
    EXPECT_EQ(fixtures::ExifTool(photo, "ImageDescription"), QStringLiteral("Place=Lake"));
    EXPECT_TRUE(boxes.texts.isEmpty());
}

// The window holds a single picture, so saving it over the three pages would lose some. Answering
// No must leave the TIFF's bytes as they were.
TEST_F(ViewerWindowTest, SaveAsOverAMultiPageTiffAsksAndNoKeepsIt)
{
    auto w = open(viewerfixtures::CameraJpeg(dir.path()));
    const QString pages = viewerfixtures::MultiPageTiff(dir.path(), QStringLiteral("pages.tif"), 3);
    const QByteArray before = fixtures::ReadAll(pages);
    platform::imaging::SaveImageChoice choice;
    choice.fileName = pages;
    choice.formatCode = platform::imaging::format::Tiff;
    dialogs.saveAnswers = {choice};
    boxes.answers = {QMessageBox::No};
    w->saveAs();
    EXPECT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(fixtures::ReadAll(pages), before);
    ASSERT_TRUE(dialogs.lastSave);
    EXPECT_EQ(dialogs.lastSave->title, QStringLiteral("Save File"));
    EXPECT_EQ(thumbnailUpdates, 1) << "the update step runs after Save As, saved or not";
}

TEST_F(ViewerWindowTest, PrintWritesTheHandOffFileAndOpensTheSetup)
{
    auto w = open(viewerfixtures::CameraJpeg(dir.path()));
    w->print();
    EXPECT_EQ(printed, PrintHandOffPath());
    // The hand-off file lies under the fixture's temporary data folder, so the test leaves nothing
    // in the user's own.
    EXPECT_TRUE(printed.startsWith(userDirs.dataHome()));
    EXPECT_TRUE(printed.endsWith(QLatin1String("/VUzuvudu2Zizar.jpg")));
    // The name ends in .jpg but the content is a TIFF; exiftool goes by the content, not the
    // ending.
    EXPECT_EQ(fixtures::ExifTool(printed, "FileType"), "TIFF");
}

TEST_F(ViewerWindowTest, AcquireReplacesThePictureOrSaysWhyNot)
{
    auto w = open(viewerfixtures::CameraJpeg(dir.path()));
    w->AcquireTwain();
    // The scanner has been given no page yet, so the first try fails with one message and the
    // photo, 320 pixels wide, stays. The second try gets a page 50 pixels wide, and the width
    // tells which picture is shown.
    ASSERT_EQ(boxes.texts, QStringList{QStringLiteral("TWAIN Acquire Error")});
    EXPECT_EQ(w->LEAD1()->image().width(), 320);
    scanner.page = fixtures::Picture(50, 70);
    w->AcquireTwain();
    EXPECT_EQ(w->LEAD1()->image().width(), 50);
    EXPECT_EQ(w->document().imageFormat(), platform::imaging::format::ExifJpeg411);
}

TEST_F(ViewerWindowTest, EditingCommandsAreEnabledAndCropOnlyWhenAllowed)
{
    auto w = open(viewerfixtures::CameraJpeg(dir.path()));
    for (const char* name : {"mnuRotate90", "mnuBrightness", "mnuViewHistogram", "mnuUndoLast", "mnuMag"}) {
        ASSERT_NE(w->menuItem(QLatin1String(name)), nullptr) << name;
        EXPECT_TRUE(w->menuItem(QLatin1String(name))->isEnabled()) << name;
    }
    QMenu* edit = w->menuItem(QStringLiteral("mnuEdit"))->menu();
    // Sent by hand, as opening the menu would, so that the window brings Crop up to date. It is
    // sent again after the tool is picked, because the state is looked at as of the menu's next
    // opening.
    emit edit->aboutToShow();
    EXPECT_FALSE(w->menuItem(QStringLiteral("mnuCrop"))->isEnabled());
    w->toolbarButton(16)->trigger(); // the rectangle tool allows crop
    emit edit->aboutToShow();
    EXPECT_TRUE(w->menuItem(QStringLiteral("mnuCrop"))->isEnabled());
    EXPECT_TRUE(w->menuItem(QStringLiteral("mnuSaveAs"))->isEnabled());
    EXPECT_EQ(w->toolbarButton(15)->toolTip(), QStringLiteral("Un-Zoom Image"));
    EXPECT_FALSE(w->toolbarButton(21)->isVisible());
    EXPECT_EQ(w->menuItem(QStringLiteral("mnuRotate90"))->text(), QStringLiteral("Rotate 90    (90 deg. Right)"));
}

} // namespace
