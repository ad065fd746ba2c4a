#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace platform {
class SettingsStore;
}
namespace platform::media {
class CaptureControl;
class MovieControl;
} // namespace platform::media

namespace media {

/// What Video Settings works on: the capture window's capture control, a movie control
/// that lists compressors, the capture file path it keeps and stores, the folder its
/// Browse starts in.
struct VideoSettingsContext
{
    platform::media::CaptureControl* capture = nullptr;
    platform::media::MovieControl* lister = nullptr;
    QString* tempVideoFile = nullptr;
    platform::SettingsStore* settings = nullptr;
    QString startFolder;
};

/// Video Settings: compressors for saving movies, MPEG options, and the capture settings
/// (time limit, sound, audio format, capture file and its size), each applied to the
/// capture control at once.
class SaveOpt : public QDialog
{
    Q_OBJECT

public:
    explicit SaveOpt(VideoSettingsContext context, QWidget* parent = nullptr);
    void Form_Load();

    QString gAudComp;
    QString gVidComp;
    int gnAudFormat = -1;
    int gnFrameRate = -1;
    int gnChroma = 1;
    int gnAspect = 1;
    int gnVideo = 0;

    QComboBox* Combo1 = nullptr; ///< video compressors
    QComboBox* Combo2 = nullptr; ///< audio compressors
    QComboBox* Combo3 = nullptr; ///< audio formats of the chosen audio compressor
    QComboBox* Combo4 = nullptr; ///< frame rate
    QComboBox* Combo5 = nullptr; ///< chroma
    QComboBox* Combo6 = nullptr; ///< aspect
    QComboBox* Combo7 = nullptr; ///< video standard
    QPushButton* VidAbout = nullptr;
    QPushButton* VidConfigure = nullptr;
    QPushButton* AudAbout = nullptr;
    QPushButton* AudConfigure = nullptr;
    QLineEdit* txtFramesPS = nullptr;
    QCheckBox* chkTimeCheck = nullptr;
    QLineEdit* txtTimeLimit = nullptr;
    QCheckBox* chkCaptureAudio = nullptr;
    QComboBox* AudioFormat = nullptr;
    QLineEdit* txtTempVideoFile = nullptr;
    QPushButton* cmdBrowseTempFile = nullptr;
    QLineEdit* txtWorkFileSize = nullptr;
    QPushButton* cmdOkay = nullptr;

    void Combo1_Click();
    void Combo2_Click();
    void chkTimeCheck_Click();
    void txtTimeLimit_Change();
    void chkCaptureAudio_Click();
    void AudioFormat_Click();
    void txtWorkFileSize_Change();
    void cmdBrowseTempFile_Click();
    void cmdOkay_Click();
    void SaveCaptureFileSetting();

    /// Every way of closing stores the capture file path first.
    void done(int result) override;

private:
    QWidget* movieBox();
    QWidget* mpegBox(QWidget* parent);
    QWidget* captureBox();
    void EnableCodecButtons(const QString& name, int kind, QPushButton* about, QPushButton* configure);
    void FillAudioFormats();
    void showCodecDialog(const QString& name, int kind, int feature);

    VideoSettingsContext m_context;
};

} // namespace media
