/*
 * Checks the capture/play window's behaviour over fake capture and movie controls, along with the
 * small functions it relies on for start mode, messages, names and settings. A test opens the
 * window with a current file, calls its handlers directly, and reads the result from the widgets,
 * the fakes' fields or their lists of calls. Dialogs are answered by scripts or by the replaceable
 * modal function, and printing is reduced to noting the file's name. As saves advance in the event
 * loop, tests wait for them before checking the outcome.
 */
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "media/dialogs/AudProp.h"
#include "media/dialogs/CapInfoForm.h"
#include "media/dialogs/SaveOpt.h"
#include "media/video/ResizeFrameDialog.h"
#include "media/video/VideoWindowLogic.h"
#include "media/video/frmVideo.h"
#include "platform/imaging/dialogs/ImageDialogs.h"
#include "platform/media/capture/FakeCaptureControl.h"
#include "platform/media/movie/FakeMovieControl.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"

using namespace media;
using namespace platform::media;

namespace {

TEST(VideoWindowLogic, StartModeFollowsTheCurrentFile)
{
    struct Case
    {
        const char* file;
        bool live, mpeg;
    } cases[] = {{"", true, false},          {"/p/a.jpg", true, false},    {"/p/a.MOV", true, false},
                 {"/p/a.mpeg", true, false}, {"/p/clip.mpg", false, true}, {"/p/a.avi", false, false},
                 {"/p/a.WAV", false, false}, {"/p/a.mp3", false, false}};
    for (const Case& c : cases) {
        const StartChoice start = ChooseStart(QLatin1String(c.file));
        EXPECT_EQ(start.live, c.live) << c.file;
        EXPECT_EQ(start.mpeg, c.mpeg) << c.file;
    }
}

TEST(VideoWindowLogic, MessagesSpeedsAndFrameNames)
{
    // The texts are compared to the letter, including the missing space between the number and the
    // second "Error".
    EXPECT_EQ(StartLoadErrorText(7, "C:\\a.avi"), "Error: 7Error Loading: C:\\a.avi");
    EXPECT_EQ(OpenErrorText(7), "Error: 7 during load!");
    EXPECT_EQ(SaveErrorText(7, "/m/a.avi"), "Error: 7 saving /m/a.avi");
    EXPECT_DOUBLE_EQ(kSpeeds[1].rate, 0.33);
    EXPECT_STREQ(kSpeeds[kNormalSpeed].entry, "Normal");
    // The picture is proposed beside its movie, with the frame number in the name. Without a movie
    // there is neither folder nor number to use, so the given folder and a fixed name take their
    // place.
    EXPECT_EQ(ProposedFrameName("/m/clip.avi", 12, "/photos"), "/m/clip_frame12.jpg");
    EXPECT_EQ(ProposedFrameName("", 0, "/photos"), "/photos/Capture_frame.jpg");
    // The height is given and the width follows the shape: 300 * 320 / 240 = 400. A width of 0 has
    // no shape to follow, so the result is empty instead of a flat rectangle.
    EXPECT_EQ(DisplayRect(300, 320, 240), QRect(0, 0, 400, 300));
    EXPECT_FALSE(DisplayRect(300, 0, 240).has_value());
}

TEST(VideoWindowLogic, StoredPositionsThatAreNoNumbersGiveTheDefaults)
{
    QTemporaryDir dir;
    platform::SettingsStore store(dir.filePath("store.ini"));
    // The store is still empty here, so this reads the defaults: 180 for the top and a file called
    // Capture.avi.
    EXPECT_EQ(LoadVideoSettings(store).topTwips, 180);
    EXPECT_TRUE(LoadVideoSettings(store).tempVideoFile.endsWith("/Capture.avi"));
    // The key is spelled with a capital O, and the same spelling has to be used for reading and
    // writing. The bad value affects its own field alone; left position and file are still taken
    // from the store.
    store.set("VideoSettings", "Me.TOp", "abc");
    store.set("VideoSettings", "Me.Left", "2400");
    store.set("VideoSettings", "gTempVideoFile", "/videos/c.avi");
    const VideoSettings read = LoadVideoSettings(store);
    EXPECT_EQ(read.topTwips, 180);
    EXPECT_EQ(read.leftTwips, 2400);
    EXPECT_EQ(read.tempVideoFile, "/videos/c.avi");
}

class VideoWindowTest : public ::testing::Test
{
protected:
    // Creates fresh fakes for the window. What the window reads while loading has to be set here,
    // before Form_Load; a test can change the fakes' other fields afterwards through cap and vid.
    void open(const QString& currentFile)
    {
        auto capture = std::make_unique<FakeCaptureControl>(QStringList{"Cam A", "Cam B"}, QStringList{"Mic"});
        auto movie = std::make_unique<FakeMovieControl>();
        // The raw pointers are taken before the fakes move into the window, which owns them from
        // then on. They are good as long as window exists.
        cap = capture.get();
        vid = movie.get();
        // Two of the driver dialogs are offered and the display dialog is left out, so a test can
        // see its button disabled.
        cap->dialogs = {kFormatDialog, kSourceDialog};
        cap->capturable = {kCaptureVideoAndAudio, kCaptureVideoOnly, kCaptureStill};
        cap->still = QImage(320, 240, QImage::Format_RGB32);
        cap->still.fill(Qt::darkGreen);
        // Cinepak stands second, so finding it selected shows a deliberate choice and not just the
        // first entry.
        vid->videoNames = {"Motion JPEG", "Cinepak Codec by Radius"};
        vid->audioNames = {"PCM"};
        VideoWindowServices services;
        services.currentFile = currentFile;
        services.currentFolder = dir.path();
        services.settings = &settings;
        services.imageDialogs = &imageDialogs;
        services.showModal = [this](QDialog& dialog) { return modal ? modal(dialog) : int(QDialog::Rejected); };
        // Notes the path instead of printing. The test opens the file later, so it has to exist
        // after the handler returns.
        services.printFrame = [this](QWidget*, const QString& file) { printed << file; };
        window = std::make_unique<frmVideo>(std::move(capture), std::move(movie), services);
        window->Form_Load();
    }
    void waitForSave()
    {
        // The saving state ends in the event loop, so waiting means processing events, and
        // sleeping in between keeps the loop from spinning.
        while (window->saving())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    // dir comes first because settings takes its path from it. window is last and so is destroyed
    // first, while the store and dialogs it uses are still there.
    QTemporaryDir dir;
    platform::SettingsStore settings{dir.filePath("store.ini")};
    platform::imaging::ScriptedImageDialogs imageDialogs;
    platform::ScriptedMessageBoxes boxes;
    platform::ScriptedFileDialogs files;
    std::function<int(QDialog&)> modal;
    QStringList printed;
    FakeCaptureControl* cap = nullptr;
    FakeMovieControl* vid = nullptr;
    std::unique_ptr<frmVideo> window;
};

TEST_F(VideoWindowTest, PictureStartsLiveWithTheFirstDriverConnected)
{
    open(dir.filePath("photo.jpg"));
    EXPECT_TRUE(window->chkLive->isChecked());
    // A picture is a valid current file for the program but no movie, so it must not be taken over
    // as one.
    EXPECT_TRUE(window->movieFile.isEmpty());
    // The window has not been shown, so isVisible() would be false for any child. isVisibleTo()
    // asks whether the frame would appear if its window did.
    EXPECT_FALSE(window->fraPlay->isVisibleTo(window.get()));
    EXPECT_EQ(window->DriverCombo->count(), 2);
    EXPECT_TRUE(cap->calls.contains("applySelections 0 0 -1"));
    EXPECT_TRUE(window->FormatBtn->isEnabled());
    EXPECT_FALSE(window->DisplayBtn->isEnabled());
    EXPECT_FALSE(window->DisplayOptions[1]->isEnabled());
    EXPECT_FALSE(window->actionNamed("mnuPrintFrame")->isEnabled());
    // The control records to the very file the window names, which here is the default because
    // nothing is stored.
    EXPECT_EQ(cap->file, window->tempVideoFile());
    EXPECT_TRUE(window->tempVideoFile().endsWith("/Capture.avi"));
}

TEST_F(VideoWindowTest, MovieStartsLoadedWithFramesOneToCountLessOne)
{
    open(dir.filePath("clip.avi"));
    EXPECT_FALSE(window->chkLive->isChecked());
    EXPECT_TRUE(window->gbLoaded);
    // The slider leaves out frame 0, so the movie opens on frame 1 and the last position is the
    // count less one: 99 for 100 frames.
    EXPECT_EQ(window->sldVideo->minimum(), 1);
    EXPECT_EQ(window->sldVideo->maximum(), 99);
    EXPECT_EQ(window->lblFrames->text(), "99");
    EXPECT_EQ(vid->current, 1);
    EXPECT_TRUE(window->actionNamed("mnuSaveAVI")->isEnabled());
}

TEST_F(VideoWindowTest, FailedStartLoadAndMpegNames)
{
    open(dir.filePath("clip.mpg"));
    EXPECT_FALSE(window->actionNamed("mnuSaveAVI")->isEnabled());
    EXPECT_FALSE(window->actionNamed("mnuSaveMPEG")->isEnabled());

    // The fake refuses the next load with number 7, which has to turn up in the message. The
    // window must then count as having no movie.
    vid->failing = "load";
    vid->failNumber = 7;
    files.answers.push_back(dir.filePath("a.avi"));
    window->mnuOpen_Click();
    EXPECT_EQ(boxes.texts.last(), "Error: 7 during load!");
    EXPECT_FALSE(window->gbLoaded);
    EXPECT_TRUE(window->actionNamed("mnuSaveAVI")->isEnabled());
    EXPECT_TRUE(files.requests.last().startsWith("open|Open A Movie File|"));
}

TEST_F(VideoWindowTest, OpeningAMovieWhileLiveSwitchesToMovieMode)
{
    open(QString());
    files.answers.push_back(dir.filePath("b.avi"));
    window->mnuOpen_Click();
    EXPECT_FALSE(window->chkLive->isChecked());
    EXPECT_TRUE(window->fraPlay->isVisibleTo(window.get()));
    EXPECT_TRUE(vid->calls.contains("load " + dir.filePath("b.avi")));
    // The rate is set on loading, so a new movie starts at normal speed.
    EXPECT_TRUE(vid->calls.contains("setRate 1"));
    const int before = vid->calls.size();
    // No answer is queued, which the scripted dialog treats as Cancel. The unchanged number of
    // calls shows that the loaded movie was not touched.
    window->mnuOpen_Click(); // cancelled
    EXPECT_EQ(vid->calls.size(), before);
}

TEST_F(VideoWindowTest, PlaybackButtonsSpeedsAndEditsActOnTheCurrentFrame)
{
    open(dir.filePath("clip.avi"));
    // The movie opens on frame 1, so two steps lead to frame 3, and the slider has to move along
    // with the control.
    window->playbackButton(6); // ">"
    window->playbackButton(6);
    EXPECT_EQ(vid->current, 3);
    EXPECT_EQ(window->sldVideo->value(), 3);
    window->playbackButton(7); // ">>"
    EXPECT_EQ(vid->current, 99);
    window->playbackButton(0);
    EXPECT_EQ(window->lblMode->text(), "Play");
    window->playbackButton(1);
    EXPECT_EQ(window->lblMode->text(), "Paused");
    // Changing the index in code is not a user's choice, so the handler is called after it. Entry
    // 1 of the speed table is 0.33.
    window->cboSpeed->setCurrentIndex(1);
    window->cboSpeed_Click();
    EXPECT_DOUBLE_EQ(vid->playRate, 0.33);
    // Going back to the start makes frame 1 the current one, which is why one frame from 1 on is
    // deleted.
    window->playbackButton(4); // "<<"
    window->mnuEdit_Click(2);  // Delete
    EXPECT_TRUE(vid->calls.contains("deleteFrames 1 1"));
    EXPECT_EQ(window->lblFrames->text(), "99"); // the label keeps the old count
    // An empty optional is a cancelled picture dialog, after which no frame may reach the control.
    imageDialogs.openAnswers.push_back(std::nullopt);
    window->mnuEdit_Click(3); // Insert, cancelled
    EXPECT_FALSE(vid->calls.join(' ').contains("insertFrame"));
}

TEST_F(VideoWindowTest, SaveAsHasACancelPathAndUsesTheChosenCompressors)
{
    open(dir.filePath("clip.avi"));
    window->mnuSaveAs_Click(kMovieAvi); // the chooser cancels
    EXPECT_FALSE(vid->calls.join(' ').contains("save"));
    // The names are handed over although the dialog is closed and reports Rejected, so the window
    // cannot go by the result alone.
    modal = [](QDialog& dialog) {
        auto& options = dynamic_cast<SaveOpt&>(dialog);
        EXPECT_EQ(options.Combo1->currentText(), "Cinepak Codec by Radius");
        dialog.close(); // the close box still hands over the names
        return int(QDialog::Rejected);
    };
    window->cmdVideoSettings_Click();
    EXPECT_EQ(window->gVidComp, "Cinepak Codec by Radius");
    EXPECT_EQ(window->gAudComp, "PCM");
    files.answers.push_back(dir.filePath("out.avi"));
    window->mnuSaveAs_Click(kMovieAvi);
    // The handler returns with the save still running. Until the loop is processed, the tests can
    // look at the window in its saving state.
    EXPECT_TRUE(window->saving());
    EXPECT_FALSE(window->actionNamed("mnuSaveAVI")->isEnabled());
    EXPECT_FALSE(window->cmdRecordVideo->isEnabled());
    // Switching to live and back recomputes which menu items are on. That must not bring Save As
    // back while frames are being written.
    window->chkLive->setChecked(true); // the live switch offers Save As, but not while saving
    window->chkLive_Click();
    EXPECT_FALSE(window->actionNamed("mnuSaveAVI")->isEnabled());
    window->chkLive->setChecked(false);
    window->chkLive_Click();
    waitForSave();
    EXPECT_TRUE(vid->calls.contains("prepareSave 59 Cinepak Codec by Radius PCM"));
    EXPECT_TRUE(QFile::exists(dir.filePath("out.avi")));
    EXPECT_TRUE(window->actionNamed("mnuSaveAVI")->isEnabled());
    EXPECT_EQ(window->lblMode->text(), "Stopped");
    // The failure is set after the first save has ended, so that one is not affected. The error
    // comes up while the loop runs, hence the wait before the box is read, and no partial file may
    // remain under the chosen name.
    vid->failing = "save";
    files.answers.push_back(dir.filePath("out.mpg"));
    window->mnuSaveAs_Click(kMovieMpeg);
    waitForSave();
    EXPECT_EQ(boxes.texts.last(), "Error: 7 saving " + dir.filePath("out.mpg"));
    EXPECT_FALSE(QFile::exists(dir.filePath("out.mpg")));
    EXPECT_TRUE(vid->calls.contains("setMpegOptions 1 2 1 2"));
}

// While a movie is saved, its mode line counts the frames and says how to stop: at the
// window's default size the line shows whole, "(Esc stops)" included, for the widest count
// the movie can reach.
TEST_F(VideoWindowTest, TheSavingModeLineShowsWholeAtTheDefaultSize)
{
    open(dir.filePath("clip.avi"));
    // The window has to be on screen for its layout to give real widths. The size is noted before
    // the long text appears.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QSize defaultSize = window->size();
    // Raised after loading, so the window must ask the control for the count when the save starts.
    // Five digits on both sides of "of" give the longest line.
    vid->frames = 99999;
    files.answers.push_back(dir.filePath("out.avi"));
    window->mnuSaveAs_Click(kMovieAvi);
    ASSERT_TRUE(window->saving());
    EXPECT_EQ(window->lblMode->text(), SavingText(0, 99999));
    // A changed label marks the layout for a later update. Activating it now applies the change,
    // so the size check would notice a window that grew to fit the text.
    window->fraPlay->layout()->activate();
    EXPECT_EQ(window->size(), defaultSize);
    const QFontMetrics metrics = window->lblMode->fontMetrics();
    const int room = window->lblMode->contentsRect().width();
    EXPECT_LE(metrics.horizontalAdvance(window->lblMode->text()), room);
    // The line begins at 0, which is narrower than the last count. The final text is therefore
    // measured too, without waiting for the save to get there.
    EXPECT_LE(metrics.horizontalAdvance(SavingText(99999, 99999)), room) << "the last count fits as well";
    waitForSave();
}

TEST_F(VideoWindowTest, AudioPropertiesClosedWithTheCloseBoxKeepsTheSound)
{
    open(dir.filePath("clip.avi"));
    vid->vol = 80;
    vid->bal = -20;
    // The sliders are left alone and the dialog is closed with its box. Volume 80 and balance -20
    // were set just before, so a reset to fixed values would show.
    modal = [](QDialog& dialog) {
        dialog.close();
        return int(QDialog::Rejected);
    };
    window->mnuAudioProperties_Click();
    EXPECT_EQ(vid->vol, 80);
    EXPECT_EQ(vid->bal, -20);
    // The second pass moves both sliders and accepts, and the control must end with exactly those
    // values.
    modal = [](QDialog& dialog) {
        auto& properties = dynamic_cast<AudProp&>(dialog);
        properties.Slider1->setValue(50);
        properties.Slider2->setValue(-100);
        properties.accept();
        return int(QDialog::Accepted);
    };
    window->mnuAudioProperties_Click();
    EXPECT_EQ(vid->vol, 50);
    EXPECT_EQ(vid->bal, -100);
}

TEST_F(VideoWindowTest, GrabbedFrameIsAdjustedResizedFromItsOwnSizeSavedAndPrinted)
{
    open(dir.filePath("clip.avi"));
    // One step from the opening frame makes frame 2 current. The number returns further down in
    // the proposed file name.
    window->playbackButton(6);
    window->cmdCaptureFrame_Click();
    EXPECT_EQ(window->LEAD1().width(), 320);
    EXPECT_EQ(window->lblMode->text(), "Paused");
    EXPECT_TRUE(window->actionNamed("mnuResize")->isEnabled());
    EXPECT_TRUE(window->cmdSaveFrame->isEnabled());

    imageDialogs.adjustAnswers.push_back(500);
    const QRgb before = window->LEAD1().pixels().pixel(0, 0);
    window->mnuAdjust_Click(true);
    // Compares the grey value of one pixel before and after, so it proves the direction of the
    // change and not its amount.
    EXPECT_GT(qGray(window->LEAD1().pixels().pixel(0, 0)), qGray(before));

    modal = [](QDialog& dialog) {
        auto& resize = dynamic_cast<ResizeFrameDialog&>(dialog);
        // The dialog starts from the size of the grabbed frame. Setting the width to 160 moves the
        // height in proportion, 240 * 160 / 320 = 120, without the test setting it.
        EXPECT_EQ(resize.chosenSize(), QSize(320, 240));
        resize.txtWidth->setValue(160); // the proportion follows
        return int(QDialog::Accepted);
    };
    window->mnuResize_Click();
    EXPECT_EQ(window->LEAD1().pixels().size(), QSize(160, 120));

    platform::imaging::SaveImageChoice choice;
    choice.fileName = dir.filePath("frame.jpg");
    choice.formatCode = 10;
    choice.qualityFactor = 2;
    imageDialogs.saveAnswers.push_back(choice);
    window->cmdSaveFrame_Click();
    // lastSave holds what the window proposed, while the queued choice is what the user picked.
    // The proposal carries the frame number, and the file goes to the picked name.
    EXPECT_EQ(imageDialogs.lastSave->fileName, dir.filePath("clip_frame2.jpg"));
    EXPECT_EQ(QImage(dir.filePath("frame.jpg")).size(), QSize(160, 120));

    // The same name again: asked first, and "No" keeps the file that is there.
    const QByteArray kept = [&] {
        QFile f(dir.filePath("frame.jpg"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    imageDialogs.saveAnswers.push_back(choice);
    boxes.answers.push_back(QMessageBox::No);
    window->cmdSaveFrame_Click();
    EXPECT_EQ(boxes.texts.last(), "frame.jpg already exists.\nDo you want to replace it?");
    QFile again(dir.filePath("frame.jpg"));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), kept);

    window->mnuPrintFrame_Click();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].endsWith("/VUzuvudu2Zizar.jpg"));
    // The printed picture has the resized frame's measurements, so printing works on the edited
    // picture and not on the movie's frame.
    EXPECT_EQ(QImage(printed[0]).size(), QSize(160, 120));
}

TEST_F(VideoWindowTest, LiveGrabShowsResumeAndASecondPressGoesBackLive)
{
    open(QString());
    // One button does both jobs, and its caption tells which comes next. The first press freezes
    // the picture the fake hands out, recognised by its dark green.
    window->cmdCaptureFrame_Click();
    EXPECT_EQ(window->cmdCaptureFrame->text(), "&Resume");
    EXPECT_EQ(window->LEAD1().pixels().pixel(1, 1), QColor(Qt::darkGreen).rgb());
    window->cmdCaptureFrame_Click();
    EXPECT_EQ(window->cmdCaptureFrame->text(), "&Capture Frame");
    EXPECT_TRUE(window->LEADCap1().videoWidget()->isVisibleTo(window.get()));
}

TEST_F(VideoWindowTest, RecordStopShowsInformationAndClosingFinishesAndStores)
{
    open(QString());
    window->cmdRecordVideo_Click();
    EXPECT_EQ(window->lblRecord->text(), "Recording");
    EXPECT_TRUE(cap->calls.contains("start 0"));
    // Set after the start and before the stop, since the stop reads the figures for the dialog.
    // The last one is in milliseconds: 2500 is shown as 2.5 seconds.
    cap->stats = {60, 0, 44100, 2500};
    bool shown = false;
    modal = [&](QDialog& dialog) {
        auto& info = dynamic_cast<CapInfoForm&>(dialog);
        EXPECT_EQ(info.NumFrames->text(), "60");
        EXPECT_EQ(info.TimeCaptured->text(), "2.5");
        EXPECT_EQ(info.lblTempFile->text(), window->tempVideoFile());
        EXPECT_EQ(info.lblTempFile->text(), cap->captureFile());
        // Checks inside the function would pass unnoticed if no dialog opened, so the flag proves
        // that it ran.
        shown = true;
        return int(QDialog::Accepted);
    };
    window->cmdStopVideo_Click();
    EXPECT_TRUE(shown);
    EXPECT_EQ(window->lblRecord->text(), "Stopped");

    // A second recording is started so that the close finds one in progress.
    window->cmdRecordVideo_Click();
    QCloseEvent close;
    QCoreApplication::sendEvent(window.get(), &close);
    EXPECT_FALSE(cap->recording); // closing mid-recording finished it
    EXPECT_FALSE(settings.get("VideoSettings", "Me.TOp").isEmpty());
    EXPECT_EQ(settings.get("VideoSettings", "gTempVideoFile"), window->tempVideoFile());
}

} // namespace

// A path typed into Video Settings is stored at once but recorded to only from the next
// capture set-up: the information names the file the recording really went to.
TEST_F(VideoWindowTest, InformationNamesTheFileRecordedNotTheOneJustTyped)
{
    open(QString());
    // Noted before the dialog runs, as the name the control was given at loading is the one the
    // recording should go to.
    const QString recorded = cap->captureFile();
    const QString typed = dir.filePath("Second.avi");
    modal = [&](QDialog& dialog) {
        auto& options = dynamic_cast<SaveOpt&>(dialog);
        options.txtTempVideoFile->setText(typed);
        // Confirms the typed path as a press on the button would. The dialog's own result is
        // returned, so the window sees what that handler decided.
        options.cmdOkay_Click();
        return options.result();
    };
    window->cmdVideoSettings_Click();
    EXPECT_EQ(settings.get("VideoSettings", "gTempVideoFile"), typed);
    window->cmdRecordVideo_Click();
    QString shown;
    // Replaces the function that answered the settings dialog, because the stop opens a different
    // form and the cast has to match it.
    modal = [&](QDialog& dialog) {
        shown = dynamic_cast<CapInfoForm&>(dialog).lblTempFile->text();
        return int(QDialog::Accepted);
    };
    window->cmdStopVideo_Click();
    EXPECT_EQ(shown, recorded);
    // Makes sure the two names differ, or the check above would hold whichever of them was shown.
    EXPECT_NE(shown, typed);
}
