#pragma once

#include <QDialog>
#include <atomic>
#include <memory>

#include "photoapps/batch/BatchLoop.h"
#include "photoapps/convert/ConversionJob.h"
#include "platform/jobs/Job.h"

class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSlider;
class QTreeView;

namespace platform {
class SettingsStore;
}

namespace photoset {
class PhotoSet;
class PhotoSources;
} // namespace photoset

namespace photoapps::convert {

class ConversionLog;
class frmPopUpTools;

/// The values the batch window takes from the main window when it opens.
struct BatchWindowContext
{
    QString productName; ///< `gsProductName`
    QString path;        ///< `gsPath`: the first output folder
    int jpegQuality = 10;
};

/// "Batch File Conversion/Process": a photo set, an output type and folder, save options,
/// a thumbnail stamp, an image function and a comment; "&Start" converts the set through
/// ConversionJob.
class frmApplicationBatchConversion : public QDialog
{
    Q_OBJECT

public:
    frmApplicationBatchConversion(const photoset::PhotoSources& sources, const BatchWindowContext& context,
                                  platform::SettingsStore& store, ConversionLog& log, QWidget* parent = nullptr);
    ~frmApplicationBatchConversion() override;

    /// "&Start": starts the run over the working list and returns; false when it could not
    /// begin. The photos are converted off the window's thread; the log lines and the
    /// progress come on it, in order.
    bool RunBatchConversion();
    /// A run started by RunBatchConversion has not ended yet.
    bool running() const { return m_running; }
    /// The report of the last run.
    const BatchReport& lastReport() const { return m_report; }

    photoset::PhotoSet* photoSet() const { return m_photoSet; }
    QString outputFolder() const { return m_outputFolder; }
    /// The folder tree's pick (as FolderView1's event gives it).
    void FolderView1_FolderClick(const QString& folder);

    /// "&Exit", Esc and the close box: during a run, stop after the current photo and close
    /// then; otherwise store the photo-set choice and close.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    QWidget* buildOutputFrame();
    void showOutputFolder(const QString& folder);
    void keepOutputFolderInSight();
    QWidget* buildSaveTab();
    QWidget* buildStampTab();
    QWidget* buildProcessTab();
    QWidget* buildMetadataTab();
    void Form_Load(const BatchWindowContext& context);
    void fitOnScreen();
    void FillChoiceLists();
    void FillSaveOptions();
    void cboImageProcess_Click();
    RunChoices runChoices() const;
    PhotoChoices photoChoices() const;

    const photoset::PhotoSources& m_sources;
    platform::SettingsStore& m_store;
    ConversionLog& m_log;
    frmPopUpTools* m_popUp = nullptr;
    photoset::PhotoSet* m_photoSet = nullptr;
    QString m_outputFolder;
    BatchReport m_report;
    void EndRun(const BatchReport& report);

    bool m_running = false;
    std::shared_ptr<std::atomic<bool>> m_stopRequested = std::make_shared<std::atomic<bool>>(false);
    /// What a running conversion reads for its next photo: the window's choices as they stood
    /// at the last photo's start (the run asks for them off the window's thread).
    struct LatestChoices;
    std::shared_ptr<LatestChoices> m_latestChoices;
    std::unique_ptr<platform::jobs::Job<BatchReport>> m_run;
    bool m_closeAfterRun = false;

    QFileSystemModel* m_folders = nullptr;
    QTreeView* m_FolderView1 = nullptr;
    QString m_shownOutputFolder; ///< the tree's folder at opening, kept in sight while it loads
    QComboBox* m_cboOutputType = nullptr;
    QLineEdit* m_txtOutputDir = nullptr;
    QComboBox* m_cboSaveOptions = nullptr;
    QLineEdit* m_txtQuality = nullptr;
    QSlider* m_sldQuality = nullptr;
    QCheckBox* m_chkOverwrite = nullptr;
    QCheckBox* m_chkStamp = nullptr;
    QLineEdit* m_txtStampWidth = nullptr;
    QLineEdit* m_txtStampHeight = nullptr;
    QRadioButton* m_optStampBits[2] = {};
    QComboBox* m_cboImageProcess = nullptr;
    QLabel* m_lblProcess = nullptr;
    QLineEdit* m_txtProcess = nullptr;
    QLabel* m_lblProcessText = nullptr;
    QLabel* m_lblProcess1 = nullptr;
    QLineEdit* m_txtProcess1 = nullptr;
    QRadioButton* m_optResize[3] = {};
    QCheckBox* m_chkAspectRatio = nullptr;
    QLineEdit* m_txtFilePrefix = nullptr;
    QLineEdit* m_txtFileSuffix = nullptr;
    QCheckBox* m_chkComment = nullptr;
    QPlainTextEdit* m_txtComment = nullptr;
    QPushButton* m_cmdStart = nullptr;
    QPushButton* m_cmdClose = nullptr;
    QProgressBar* m_ProgressBar1 = nullptr;
};

} // namespace photoapps::convert
