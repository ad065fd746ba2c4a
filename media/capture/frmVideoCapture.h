/*
 * A main window built around one capture session, which takes over the capture control handed to
 * the constructor, while the program's settings, dialogs and screen size are kept in a separate
 * services struct. Private functions return the tab pages and groups, and the click handlers and
 * widget pointers are public, so code outside the class can drive the window without real mouse
 * events. The destructor is defined out of line.
 */
#pragma once

#include <QMainWindow>
#include <memory>

#include "media/capture/VideoCaptureSession.h"
#include "platform/media/capture/CaptureControl.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace platform {
class SettingsStore;
}
namespace platform::imaging {
class ImageDialogs;
class ImageView;
} // namespace platform::imaging

namespace media {

struct DriverControls;

/// What the capture-only window receives from the program.
struct VideoCaptureServices
{
    QString currentFile; ///< the picture shown until a frame is grabbed
    // This pointer and the next are plain and the struct never deletes them, so the objects behind
    // them must outlive the window.
    platform::SettingsStore* settings = nullptr;
    platform::imaging::ImageDialogs* imageDialogs = nullptr;
    QSize screen; ///< the screen the window is kept on, in pixels
};

/// The capture-only window: a live picture recorded to the capture file, and a frame
/// grabbed into an image and saved.
class frmVideoCapture : public QMainWindow
{
    Q_OBJECT

public:
    frmVideoCapture(std::unique_ptr<platform::media::CaptureControl> capture, VideoCaptureServices services,
                    QWidget* parent = nullptr);
    ~frmVideoCapture() override;

    void Form_Load();
    void EnableButtons();
    // The reference points into m_session and is good only while the window exists.
    platform::media::CaptureControl& LEADCap1() { return m_session.control(); }
    // Null until assigned, like the widget pointers below, so nothing may use them before the
    // controls have been built.
    platform::imaging::ImageView* LEAD1 = nullptr;

    QTabWidget* SSTab1 = nullptr;
    QPushButton* cmdCaptureFrame = nullptr;
    QPushButton* cmdSaveFrame = nullptr;
    QRadioButton* optImageSize[2] = {};
    QLabel* CapFile = nullptr;
    QPushButton* Command1 = nullptr;
    QLineEdit* WorkFileSize = nullptr;
    QLineEdit* FramesPS = nullptr;
    QCheckBox* TimeCheck = nullptr;
    QLineEdit* TimeLimit = nullptr;
    QCheckBox* CaptureAudio = nullptr;
    QComboBox* AudioFormat = nullptr;
    QRadioButton* DisplayOptions[2] = {};
    QPushButton* cmdRecord = nullptr;
    QPushButton* cmdStop = nullptr;
    QComboBox* DriverCombo = nullptr;
    QPushButton* FormatBtn = nullptr;
    QPushButton* DisplayBtn = nullptr;
    QPushButton* SourceBtn = nullptr;
    int currentDriver = 0;
    QString lastFrameFile;
    bool lastMultipage = false;

    void DriverCombo_Click();
    void cmdRecord_Click();
    void cmdStop_Click();
    void Command1_Click();
    void optImageSize_Click();
    void cmdCaptureFrame_Click();
    void cmdSaveFrame_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* framePage();
    QWidget* moviePage();
    QWidget* captureFileGroup(QWidget* page);
    QWidget* captureOptionsGroup(QWidget* page);
    QWidget* setupPage();
    void LoadCaptureSettings();
    void SaveCaptureSettings();
    // DriverControls is only forward-declared here, so code that calls this needs its full
    // definition.
    DriverControls driverControls() const;

    // Members are destroyed before the base class deletes child widgets, so the session goes while
    // those widgets still exist.
    VideoCaptureSession m_session;
    VideoCaptureServices m_services;
};

} // namespace media
