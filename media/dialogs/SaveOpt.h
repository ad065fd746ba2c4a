#pragma once

#include <QDialog>

#include "media/dialogs/VideoSettingsEditor.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace media {

/// Video Settings: compressors for saving movies, MPEG options, and the capture settings
/// (time limit, sound, audio format, capture file and its size), each applied to the
/// capture control at once.
class SaveOpt : public QDialog
{
    Q_OBJECT

public:
    explicit SaveOpt(VideoSettingsContext context, QWidget* parent = nullptr);
    void Form_Load();

    /// The dialog's public values, kept by its editor.
    QString& gAudComp;
    QString& gVidComp;
    int& gnAudFormat;
    int& gnFrameRate;
    int& gnChroma;
    int& gnAspect;
    int& gnVideo;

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
    void FillAudioFormats();

    VideoSettingsEditor m_editor;
};

} // namespace media
