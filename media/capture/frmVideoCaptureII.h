/*
 * A dialog that owns its capture session and receives from outside the function that shows its
 * device chooser modally. Its public handlers pass the user's choices to the session, and its
 * private ltmmCapture handlers answer the control's signals by locking or freeing the widgets and
 * updating the elapsed time. Construct it first, then call Form_Load.
 */
#pragma once

#include <QDialog>
#include <memory>

#include "media/capture/CaptureSession.h"
#include "media/common/ShowModal.h"
#include "platform/media/capture/CaptureControl.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QToolButton;

namespace media {

/// The capture window: what to record, devices, compressors, a time limit, the output
/// file, Record/Stop, the elapsed time and a snapshot to the clipboard.
class frmVideoCaptureII : public QDialog
{
    Q_OBJECT

public:
    frmVideoCaptureII(std::unique_ptr<platform::media::CaptureControl> control, ShowModal showModal,
                      QWidget* parent = nullptr);
    ~frmVideoCaptureII() override;

    void Form_Load();
    // Refers to the control inside m_session, so it must not be kept beyond the window's life.
    platform::media::CaptureControl& ltmmCapture() { return m_session.control(); }

    // The widget pointers are filled by buildControls during construction, and each widget is a
    // child that Qt deletes with the dialog.
    QComboBox* cmbRecord = nullptr;
    QLabel* lblVideoDeviceName = nullptr;
    QLabel* lblAudioDeviceName = nullptr;
    QPushButton* cmdChangeDevice = nullptr;
    QComboBox* cmbVideoCompressor = nullptr;
    QComboBox* cmbAudioCompressor = nullptr;
    QPushButton* cmdVideoCompressorProps = nullptr;
    QPushButton* cmdAudioCompressorProps = nullptr;
    QCheckBox* chkTimeLimit = nullptr;
    QLineEdit* txtTimeLimit = nullptr;
    QScrollBar* udTimeLimit = nullptr;
    QLineEdit* Text1 = nullptr;
    QToolButton* cmdRecord = nullptr;
    QToolButton* cmdSnapshot = nullptr;
    QPushButton* cmdAudioProcessors = nullptr;
    QPushButton* cmdVideoProcessors = nullptr;
    QLabel* lblElapsed = nullptr;
    QPushButton* cmdExit = nullptr;

    void cmbRecord_Click();
    void cmbVideoCompressor_Click();
    void cmbAudioCompressor_Click();
    void cmdRecord_Click();
    void cmdSnapshot_Click();
    void cmdChangeDevice_Click();
    /// The time-limit box on leaving it: false keeps the focus there.
    bool txtTimeLimit_Validate();

protected:
    // Watches only the time-limit box, to bring the focus back when its text isn't a valid number.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    QWidget* deviceFrame();
    QWidget* compressorFrame();
    QWidget* recordingFrame();
    int chosenMode() const;
    void refreshDevices();
    static void fillCompressors(QComboBox* list, const QStringList& entries, int chosen);
    void setCapturing(bool capturing);
    void showControlDialog(int dialog);
    void ltmmCapture_Started();
    void ltmmCapture_Ended();
    void ltmmCapture_Aborted(int code);
    void ltmmCapture_Progress(qint32 ms);

    CaptureSession m_session;
    // Called with the device chooser; the dialog reads the device names again once it returns, so
    // it must block until the chooser is closed.
    ShowModal m_showModal;
};

} // namespace media
