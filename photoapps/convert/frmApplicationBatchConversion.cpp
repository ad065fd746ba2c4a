/*
 * Drives the batch conversion window: it fills the controls, starts a run over the chosen photos
 * and ends it again. RunBatchConversion copies what the run needs from the controls, hands a
 * ConversionJob to the worker and returns; log lines, progress and the final report come back to
 * the window's thread. m_running is true from the start until EndRun, and both reject() and
 * closeEvent() go by it. The worker gets the choices through a mutex-guarded copy and the wish to
 * stop through an atomic flag, both held by shared pointers.
 */
#include "photoapps/convert/frmApplicationBatchConversion.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QTreeView>
#include <mutex>

#include "photoapps/convert/ConversionLog.h"
#include "photoapps/convert/ConversionSettings.h"
#include "photoapps/convert/OutputName.h"
#include "photoapps/convert/frmPopUpTools.h"
#include "photoset/PhotoSet.h"
#include "platform/ui/MessageBoxes.h"

namespace photoapps::convert {

frmApplicationBatchConversion::frmApplicationBatchConversion(const photoset::PhotoSources& sources,
                                                             const BatchWindowContext& context,
                                                             platform::SettingsStore& store, ConversionLog& log,
                                                             QWidget* parent)
    : QDialog(parent)
    , m_sources(sources)
    , m_store(store)
    , m_log(log)
    , m_run(std::make_unique<platform::jobs::Job<BatchReport>>(this))
{
    setObjectName(QStringLiteral("frmApplicationBatchConversion"));
    setModal(true);
    // The widgets must exist before Form_Load, which fills them through the member pointers.
    buildControls();
    Form_Load(context);
}

// The window's thread writes this while the run's thread reads it, so both sides copy under the
// lock. The run's hooks share ownership, which keeps it alive for as long as they need it.
struct frmApplicationBatchConversion::LatestChoices
{
    std::mutex mutex;
    PhotoChoices choices;

    void set(PhotoChoices now)
    {
        const std::lock_guard lock(mutex);
        choices = std::move(now);
    }
    PhotoChoices get()
    {
        const std::lock_guard lock(mutex);
        return choices;
    }
};

// A run still going when the window goes is cancelled with it (its photo in hand finishes
// on its thread); the wait cursor it set goes too.
frmApplicationBatchConversion::~frmApplicationBatchConversion()
{
    // Override cursors form a stack, so each run's cursor must be taken off once: in EndRun, or
    // here when EndRun has not come yet.
    if (m_running)
        QApplication::restoreOverrideCursor();
}

void frmApplicationBatchConversion::Form_Load(const BatchWindowContext& context)
{
    setWindowTitle(context.productName + QStringLiteral("  Batch File Conversion/Process"));
    resize(980, 720);
    fitOnScreen();
    m_outputFolder = context.path;
    m_txtOutputDir->setText(context.path);
    showOutputFolder(context.path);
    m_photoSet->CountPhotoSets();
    m_photoSet->chooseSource(0);
    m_optStampBits[1]->setChecked(true);
    m_txtStampWidth->setText(QStringLiteral("100"));
    m_txtStampHeight->setText(QStringLiteral("100"));
    m_chkOverwrite->setChecked(true);
    m_chkComment->setChecked(true);
    m_chkStamp->setChecked(false);
    FillChoiceLists();
    // The box keeps the number as given while the slider is held to 0..100: 120 shows as 120 in
    // the box and 100 on the slider. The run reads the box.
    m_txtQuality->setText(QString::number(context.jpegQuality));
    m_sldQuality->setValue(std::clamp(context.jpegQuality, 0, 100));
    m_cboOutputType->setCurrentIndex(kJpegType);
    // Setting an index from code does not send activated, the signal both lists are connected to,
    // so the controls that depend on them are updated by hand below.
    m_cboImageProcess->setCurrentIndex(0);
    cboImageProcess_Click();
    FillSaveOptions();
    const StoredPhotoSet stored = LoadBatchConversionSettings(m_store);
    m_photoSet->setOptions(stored.currentFolder, stored.selectedImages, stored.photoAlbum);
}

void frmApplicationBatchConversion::fitOnScreen()
{
    const QScreen* screen = QApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    QRect frame = geometry();
    // With 768 pixels available, a window 720 high at top 100 would end at 820, so it moves to the
    // top and becomes 738 high. The width is tested apart, in the same way but without the 30
    // pixels.
    if (frame.top() + frame.height() > available.height()) {
        frame.setHeight(available.height() - 30);
        frame.moveTop(0);
    }
    if (frame.left() + frame.width() > available.width()) {
        frame.setWidth(available.width());
        frame.moveLeft(0);
    }
    setGeometry(frame);
}

// Items go in in table order, because the list index is later used as the table index; sorting a
// list would break that.
void frmApplicationBatchConversion::FillChoiceLists()
{
    for (const ImageFunction& function : ImageFunctions())
        m_cboImageProcess->addItem(QLatin1String(function.caption));
    for (const OutputType& type : OutputTypes())
        m_cboOutputType->addItem(QLatin1String(type.caption));
}

void frmApplicationBatchConversion::FillSaveOptions()
{
    // Clearing first means a type without sub-formats leaves an empty list with index -1, which
    // runChoices passes on.
    m_cboSaveOptions->clear();
    m_cboSaveOptions->hide();
    const int type = m_cboOutputType->currentIndex();
    const auto subs = SubFormatsOf(type);
    if (subs.empty())
        return;
    for (const SubFormat& sub : subs)
        m_cboSaveOptions->addItem(QLatin1String(sub.caption));
    // Filling an empty list selects its first row, so the default has to be set afterwards.
    m_cboSaveOptions->setCurrentIndex(DefaultSubFormat(type));
    m_cboSaveOptions->show();
}

void frmApplicationBatchConversion::cboImageProcess_Click()
{
    const int index = m_cboImageProcess->currentIndex();
    const auto functions = ImageFunctions();
    // No selection falls back to empty fields, which hide all the parameter controls.
    const FunctionFields fields
        = index >= 0 && index < int(functions.size()) ? functions[size_t(index)].fields : FunctionFields();
    m_lblProcess->setVisible(fields.label != nullptr);
    m_txtProcess->setVisible(fields.label != nullptr);
    if (fields.label)
        m_lblProcess->setText(QLatin1String(fields.label));
    m_lblProcessText->setVisible(fields.hint != nullptr);
    if (fields.hint)
        m_lblProcessText->setText(QLatin1String(fields.hint));
    // The casts give the braced list a single element type; mixed widget pointers would not
    // compile here.
    for (QWidget* w : {static_cast<QWidget*>(m_lblProcess1), static_cast<QWidget*>(m_txtProcess1),
                       static_cast<QWidget*>(m_optResize[0]), static_cast<QWidget*>(m_optResize[1]),
                       static_cast<QWidget*>(m_optResize[2]), static_cast<QWidget*>(m_chkAspectRatio)})
        w->setVisible(fields.resize);
    // Each pick of a resizing function starts again from these two defaults, while the typed sizes
    // stay.
    if (fields.resize) {
        m_optResize[0]->setChecked(true);
        m_chkAspectRatio->setChecked(true);
    }
}

void frmApplicationBatchConversion::FolderView1_FolderClick(const QString& folder)
{
    m_outputFolder = OutputFolderFor(folder);
    m_txtOutputDir->setText(m_outputFolder);
}

// Read once, when a run starts, so these choices stay fixed until it ends, unlike those of
// photoChoices.
RunChoices frmApplicationBatchConversion::runChoices() const
{
    RunChoices choices;
    choices.outputType = m_cboOutputType->currentIndex();
    choices.subFormat = m_cboSaveOptions->currentIndex();
    choices.quality = m_txtQuality->text();
    choices.overwrite = m_chkOverwrite->isChecked();
    choices.outputFolder = m_outputFolder;
    return choices;
}

// Reads widgets, so it must be called on the window's thread; the worker gets the result through
// LatestChoices. Numbers stay text as typed.
PhotoChoices frmApplicationBatchConversion::photoChoices() const
{
    PhotoChoices choices;
    choices.function.function = m_cboImageProcess->currentIndex();
    choices.function.process = m_txtProcess->text();
    choices.function.process1 = m_txtProcess1->text();
    // With no button on, as before a resizing function is first picked, this gives 2.
    choices.function.resizeOption = m_optResize[0]->isChecked() ? 0 : m_optResize[1]->isChecked() ? 1 : 2;
    choices.function.keepAspect = m_chkAspectRatio->isChecked();
    choices.addComment = m_chkComment->isChecked();
    choices.comment = m_txtComment->toPlainText();
    choices.prefix = m_txtFilePrefix->text();
    choices.suffix = m_txtFileSuffix->text();
    choices.stamp = m_chkStamp->isChecked();
    choices.stampWidth = m_txtStampWidth->text();
    choices.stampHeight = m_txtStampHeight->text();
    choices.stampEightBit = m_optStampBits[0]->isChecked();
    return choices;
}

bool frmApplicationBatchConversion::RunBatchConversion()
{
    if (m_running)
        return false; // a second Start inside the run
    auto job = std::make_shared<ConversionJob>(m_log);
    QString error;
    // A refusal leaves before the flag, the cursor or the button has changed, so there is nothing
    // to undo.
    if (!job->start(runChoices(), &error)) {
        platform::messageBoxes().inform(this, windowTitle(), error);
        m_txtQuality->setFocus();
        return false;
    }
    if (!m_popUp)
        m_popUp = new frmPopUpTools(m_log, parentWidget());
    // A copy, so a change to the photo set during the run does not alter what is converted.
    const QStringList paths = m_photoSet->workingList();
    m_running = true;
    // A stop left over from before would end this run at its first check.
    m_stopRequested->store(false);
    m_cmdStart->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Five photos give 0..4. One photo or none gives 0..1, because a range of 0..0 would turn the
    // bar into a busy indicator.
    m_ProgressBar1->setRange(0, paths.size() < 2 ? 1 : int(paths.size()) - 1);
    m_ProgressBar1->setValue(0);
    // The photos are converted off the window's thread. The choices a photo uses are the
    // window's as they stood when the photo before it started, so a change made during a
    // run counts from a next photo on; the log and the bar follow on the window's thread.
    m_latestChoices = std::make_shared<LatestChoices>();
    // Filled before the worker starts, so the first photo finds the window's choices and not the
    // defaults.
    m_latestChoices->set(photoChoices());
    m_run->start(
        [this, job, paths, choices = m_latestChoices,
         stop = m_stopRequested](const platform::jobs::JobControl& control) {
            // The hooks hold control by reference, so they must not be kept beyond the call of
            // run() below.
            ConversionJob::Hooks hooks;
            hooks.photoChoices = [choices] { return choices->get(); };
            hooks.logLine
                = [this, &control](const QString& line) { control.deliver([this, line] { m_log.addLine(line); }); };
            // One delivery moves the bar and refreshes the shared choices, since widgets may be
            // read only on the window's thread. Until it is handled, the worker sees the older
            // copy.
            hooks.progress = [this, &control, choices](int index) {
                control.deliver([this, index, choices] {
                    m_ProgressBar1->setValue(index);
                    choices->set(photoChoices());
                });
            };
            hooks.stopRequested = [stop, &control] { return stop->load() || control.cancelled(); };
            return job->run(paths, hooks);
        },
        [this](const BatchReport& report) { EndRun(report); });
    return true;
}

void frmApplicationBatchConversion::EndRun(const BatchReport& report)
{
    m_report = report;
    m_ProgressBar1->setValue(0);
    QApplication::restoreOverrideCursor();
    m_cmdStart->setEnabled(true);
    // Must be false before the reject() below, which would otherwise ask for a stop again and
    // leave the window open.
    m_running = false;
    // Failed photos are not left unnoticed: the log with their reasons comes up.
    if (!m_report.failed.isEmpty() && !m_closeAfterRun)
        m_popUp->show();
    if (m_closeAfterRun)
        reject();
}

void frmApplicationBatchConversion::reject()
{
    if (m_running) {
        // The run stops after the current photo and then closes the window.
        m_stopRequested->store(true);
        m_closeAfterRun = true;
        return;
    }
    // A close asked for during a run stores nothing until EndRun calls this method again.
    SaveBatchConversionSettings(m_store, {m_photoSet->optionOn(0), m_photoSet->optionOn(1), m_photoSet->optionOn(2)});
    QDialog::reject();
}

void frmApplicationBatchConversion::closeEvent(QCloseEvent* event)
{
    if (m_running) {
        reject();
        event->ignore();
        return;
    }
    // QDialog's handler calls reject() on a visible dialog, so the close box stores the photo-set
    // choice too.
    QDialog::closeEvent(event);
}

} // namespace photoapps::convert
