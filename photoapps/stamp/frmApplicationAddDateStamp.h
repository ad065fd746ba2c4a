#pragma once

#include <QDialog>
#include <array>

#include "photoapps/batch/BatchLoop.h"
#include "photoapps/stamp/StampJob.h"
#include "photoapps/stamp/StampSettings.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace platform {
class SettingsStore;
}

namespace photoset {
class PhotoSet;
class PhotoSources;
} // namespace photoset

namespace photoapps::stamp {

/// The values the stamp window takes from the main window when it opens.
struct StampWindowContext
{
    QString productName; ///< `gsProductName`
    QString path;        ///< `gsPath`: the first output folder
    QString browsePath;  ///< where "Browse..." starts; the chosen folder afterwards
};

/// "Date Stamp Application": a photo set, the date, GPS and moon options, the font and an
/// output folder; "&Start" stamps the set through StampJob.
class frmApplicationAddDateStamp : public QDialog
{
    Q_OBJECT

public:
    frmApplicationAddDateStamp(const photoset::PhotoSources& sources, const StampWindowContext& context,
                               platform::SettingsStore& store, QWidget* parent = nullptr);
    ~frmApplicationAddDateStamp() override;

    /// "&Start": stamps the working list; failed photos are named in a message at the end.
    void cmdAddDateStamp_Click();
    /// "Browse...": a chosen folder becomes the output folder; Cancel changes nothing.
    void cmdBrowse_Click();
    const BatchReport& lastReport() const { return m_report; }

    photoset::PhotoSet* photoSet() const { return m_photoSet; }
    QString outputFolder() const { return m_outputFolder; }
    QString browsePath() const { return m_browsePath; }
    /// The controls' values as the settings store them.
    StampForm form() const;
    void setForm(const StampForm& form);
    /// The run's choices from the controls.
    StampChoices choices() const;

    /// Every way of closing stores the 19 settings first.
    void done(int result) override;

private:
    void buildControls();
    QWidget* buildStampOptions();
    QWidget* buildFontFrame();
    QWidget* buildOutputRow();

    platform::SettingsStore& m_store;
    photoset::PhotoSet* m_photoSet = nullptr;
    QString m_outputFolder;
    QString m_browsePath;
    BatchReport m_report;

    std::array<QRadioButton*, 3> m_optDateStampType = {};
    std::array<QRadioButton*, 3> m_optGPSStamp = {};
    std::array<QRadioButton*, 2> m_optMoonPhase = {};
    QLineEdit* m_txtDateStamp = nullptr;
    QLineEdit* m_txtLat = nullptr;
    QLineEdit* m_txtLong = nullptr;
    QComboBox* m_cboFontType = nullptr;
    QComboBox* m_cboFontPoint = nullptr;
    QComboBox* m_cboFontColor = nullptr;
    QCheckBox* m_chkBold = nullptr;
    QCheckBox* m_chkItalic = nullptr;
    QCheckBox* m_chkOverwrite = nullptr;
    QLineEdit* m_txtOutputDir = nullptr;
    QPushButton* m_cmdBrowse = nullptr;
    QPushButton* m_cmdAddDateStamp = nullptr;
    QPushButton* m_cmdExit = nullptr;
    QProgressBar* m_ProgressBar1 = nullptr;
};

} // namespace photoapps::stamp
