#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>

#include "media/common/ShowModal.h"
#include "media/video/VideoWindowSession.h"
#include "platform/imaging/Image.h"
#include "platform/media/capture/CaptureControl.h"
#include "platform/media/movie/MovieControl.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSlider;

namespace platform {
class SettingsStore;
}
namespace platform::imaging {
class ImageDialogs;
}
namespace platform::media {
class VideoSurface;
}

namespace media {

struct DriverControls;

/// What the capture/play window receives from the program.
struct VideoWindowServices
{
    QString currentFile;   ///< the browser's current file
    QString currentFolder; ///< the browser's folder, where dialogs start
    platform::SettingsStore* settings = nullptr;
    platform::imaging::ImageDialogs* imageDialogs = nullptr;
    ShowModal showModal = ExecDialogs();
    /// Prints the picture file it is given (the single-image print setup); empty while the
    /// program has no printing, and Print Frame then says so.
    std::function<void(QWidget* owner, const QString& file)> printFrame;
};

/// The capture/play window: live mode shows and records a capture device, movie mode
/// plays and edits a movie frame by frame; in both a frame is grabbed, adjusted, saved
/// or printed.
class frmVideo : public QMainWindow
{
    Q_OBJECT

public:
    frmVideo(std::unique_ptr<platform::media::CaptureControl> capture,
             std::unique_ptr<platform::media::MovieControl> movie, VideoWindowServices services,
             QWidget* parent = nullptr);
    ~frmVideo() override;

    void Form_Load();
    void EnableButtons();

    platform::media::CaptureControl& LEADCap1() { return m_session.capture(); }
    platform::media::MovieControl& LEADVid1() { return m_session.movie(); }
    const platform::imaging::Image& LEAD1() const { return m_frame; }
    QAction* actionNamed(const QString& objectName) const;
    QString tempVideoFile() const { return m_session.tempVideoFile; }

    // Window state, kept by its session.
    QString& movieFile;
    bool& gbLoaded;
    QString& gVidComp;
    QString& gAudComp;
    platform::media::MpegOptions& mpegOptions;
    int currentDriver = 0;

    // Controls.
    QWidget* fraVideo = nullptr;
    QGroupBox* fraLive = nullptr;
    QGroupBox* fraPlay = nullptr;
    QCheckBox* chkLive = nullptr;
    QPushButton* cmdCaptureFrame = nullptr;
    QPushButton* cmdSaveFrame = nullptr;
    QLineEdit* Status = nullptr;
    QPushButton* cmdRecordVideo = nullptr;
    QPushButton* cmdStopVideo = nullptr;
    QRadioButton* DisplayOptions[2] = {};
    QComboBox* DriverCombo = nullptr;
    QPushButton* SourceBtn = nullptr;
    QPushButton* DisplayBtn = nullptr;
    QPushButton* FormatBtn = nullptr;
    QPushButton* cmdVideoSettings = nullptr;
    QLabel* lblRecord = nullptr;
    QComboBox* cboSpeed = nullptr;
    QPushButton* cmdPlay = nullptr;
    QPushButton* cmdPause = nullptr;
    QPushButton* cmdResume = nullptr;
    QPushButton* cmdStop = nullptr;
    QPushButton* cmdFirstFrame = nullptr;
    QPushButton* cmdPrevFrame = nullptr;
    QPushButton* cmdNextFrame = nullptr;
    QPushButton* cmdLastFrame = nullptr;
    QSlider* sldVideo = nullptr;
    QLabel* lblMode = nullptr;
    QLabel* lblFrames = nullptr;

    // Live side.
    void chkLive_Click();
    void DriverCombo_Click();
    void driverDialog(int dialog);
    void DisplayOptions_Click(int index);
    void cmdRecordVideo_Click();
    void cmdStopVideo_Click();
    void cmdVideoSettings_Click();
    // Movie side.
    void mnuOpen_Click();
    void playbackButton(int button);
    void sldVideo_Click();
    void cboSpeed_Click();
    void mnuEdit_Click(int edit);
    void mnuAudioProperties_Click();
    void mnuSaveAs_Click(int format);
    /// A movie save is running (it runs off the window's thread; Esc or closing stops it).
    bool saving() const { return m_session.saving(); }
    // Frames.
    void cmdCaptureFrame_Click();
    void mnuAdjust_Click(bool brightness);
    void mnuResize_Click();
    void cmdSaveFrame_Click();
    void mnuPrintFrame_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();
    QGroupBox* buildLivePanel();
    QGroupBox* buildPlayPanel();
    void buildMenus();
    QAction* addItem(QMenu* menu, const QString& name, const QString& caption, std::function<void()> slot);
    void SetUpCapture();
    DriverControls driverControls() const;
    void SizeToDisplay();
    void layoutDisplay();
    QWidget* activeDisplay();
    void showOnly(QWidget* display);
    void setMovieMode(bool live);
    void enableSaveAs(bool on);
    void showSaving(bool on);
    void stopSaving();
    void showSaveState(const QString& text);
    void loadMovie(const QString& path, bool atStart);
    void afterLoad();
    void setFramePicture(const QImage& picture);
    void enableFrameCommands();
    void SaveVideoSettings();
    void Capture_Status(const QString& text);

    VideoWindowSession m_session;
    VideoWindowServices m_services;
    platform::imaging::Image m_frame;
    platform::media::VideoSurface* m_frameView = nullptr;
    QWidget* m_displayArea = nullptr;
};

} // namespace media
