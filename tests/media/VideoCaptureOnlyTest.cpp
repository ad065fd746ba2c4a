/*
 * Drives the video capture window over a fake capture control, scripted image dialogs and a
 * settings store in a temporary folder. Each test opens the window through the fixture, which
 * hands the fake over and keeps a pointer to it, then calls the window's handlers directly and
 * reads what the control recorded. The path of the current picture decides whether capture starts
 * at all, and its folder is where a captured frame is offered for saving.
 */
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "media/capture/frmVideoCapture.h"
#include "platform/imaging/ImageView.h"
#include "platform/imaging/dialogs/ImageDialogs.h"
#include "platform/media/capture/FakeCaptureControl.h"
#include "platform/settings/SettingsStore.h"

using namespace media;
using namespace platform::media;

namespace {

// The picture is 40 by 30 and blue, while the captured still is 32 by 24 and red, so size and
// colour tell which of the two a file holds.
class VideoCaptureOnlyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        picture = dir.filePath("photo.png");
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::blue);
        ASSERT_TRUE(image.save(picture));
    }

    // Form_Load is part of opening: it has to run before the driver list or the window's place is
    // checked. control points into the window returned, so it is valid only while that window
    // lives, and a further call redirects it to the new one.
    std::unique_ptr<frmVideoCapture> open(const QString& currentFile, QSize screen = {})
    {
        auto fake = std::make_unique<FakeCaptureControl>(QStringList{"Cam A", "Cam B"}, QStringList{"Mic"});
        control = fake.get();
        control->dialogs = {kFormatDialog};
        VideoCaptureServices services{currentFile, &settings, &dialogs, screen};
        auto window = std::make_unique<frmVideoCapture>(std::move(fake), services);
        window->Form_Load();
        return window;
    }

    QTemporaryDir dir;
    QString picture;
    // Must stay below dir, whose path its initializer uses; members are built in the order of
    // declaration.
    platform::SettingsStore settings{dir.filePath("store.ini")};
    platform::imaging::ScriptedImageDialogs dialogs;
    FakeCaptureControl* control = nullptr;
};

TEST_F(VideoCaptureOnlyTest, WithoutALoadablePictureTheWindowOpensWithoutCapture)
{
    // An empty name and a file that does not exist are treated alike.
    for (const QString& file : {QString(), dir.filePath("missing.jpg")}) {
        auto window = open(file);
        EXPECT_EQ(window->DriverCombo->count(), 0);
        EXPECT_FALSE(control->calls.join(' ').contains("applySelections"));
    }
}

TEST_F(VideoCaptureOnlyTest, WithAPictureTheDriversAreListedAndTheFirstConnected)
{
    auto window = open(picture);
    EXPECT_EQ(window->DriverCombo->count(), 2);
    EXPECT_TRUE(control->calls.contains("applySelections 0 -1 -1"));
    EXPECT_TRUE(window->FormatBtn->isEnabled());
    EXPECT_FALSE(window->DisplayBtn->isEnabled());
    control->calls.clear();
    window->DriverCombo_Click(); // the connected one again: nothing
    EXPECT_TRUE(control->calls.isEmpty());
    window->DriverCombo->setCurrentIndex(1);
    window->DriverCombo_Click();
    EXPECT_EQ(control->video.selection(), 1);
}

TEST_F(VideoCaptureOnlyTest, CapturedFrameIsSavedUnderAFrameNameNeverOverThePicture)
{
    auto window = open(picture);
    control->still = QImage(32, 24, QImage::Format_RGB32);
    control->still.fill(Qt::red);
    window->cmdCaptureFrame_Click();
    EXPECT_EQ(window->LEAD1->image().width(), 32);
    platform::imaging::SaveImageChoice choice;
    choice.fileName = dir.filePath("grab.PNG");
    choice.formatCode = 75; // PNG
    dialogs.saveAnswers.push_back(choice);
    window->cmdSaveFrame_Click();
    ASSERT_TRUE(dialogs.lastSave.has_value());
    // The name offered lies in the picture's folder but differs from photo.png, so accepting it
    // leaves the picture alone.
    EXPECT_EQ(dialogs.lastSave->fileName, dir.filePath("Capture_frame.jpg"));
    EXPECT_EQ(QImage(dir.filePath("grab.PNG")).size(), QSize(32, 24));
    EXPECT_EQ(QImage(picture).pixel(0, 0), QColor(Qt::blue).rgb());
}

TEST_F(VideoCaptureOnlyTest, PositionIsStoredInTwipsAndPulledBackOnScreen)
{
    // A top of 8000 and a height of 6730 twips end at 14730, below the 12000 of an 800 pixel
    // screen. The window therefore moves to 0 and gets 800 - 30 = 770 pixels, stored on closing as
    // 770 * 15 = 11550.
    settings.set("VideoCapture", "Me.TOp", "8000");
    settings.set("VideoCapture", "Me.Height", "6730");
    auto window = open(picture, QSize(1000, 800)); // 12000 twips high
    EXPECT_EQ(window->y(), 0);
    EXPECT_EQ(window->height(), 800 - 30);
    QCloseEvent close;
    QCoreApplication::sendEvent(window.get(), &close);
    EXPECT_EQ(settings.get("VideoCapture", "Me.TOp"), "0");
    EXPECT_EQ(settings.get("VideoCapture", "Me.Height"), QString::number((800 - 30) * 15));
    EXPECT_TRUE(control->calls.contains("stop"));
}

} // namespace
