#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

namespace platform::media {
class CaptureControl;
}

namespace media {

/// The device chooser: every choice acts on the capture control at once; there is no
/// Cancel.
class frmChangeDevice : public QDialog
{
    Q_OBJECT

public:
    explicit frmChangeDevice(QWidget* parent = nullptr);

    /// The capture window's control; set before Form_Load.
    platform::media::CaptureControl* ltmmCapture = nullptr;
    void Form_Load();

    QComboBox* cmbVideo = nullptr;
    QComboBox* cmbLine = nullptr;
    QComboBox* cmbAudio = nullptr;
    QPushButton* cmdConfigure = nullptr;
    QPushButton* OKButton = nullptr;

    void cmbVideo_Click();
    void cmbAudio_Click();
    void cmbLine_Click();
    void cmdConfigure_Click();

private:
    void fillLines();
    void enableConfigure();
    bool m_filling = false;
};

} // namespace media
