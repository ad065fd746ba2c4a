/*
 * Connects the stamp window's controls with the settings store and with the stamp run. The
 * constructor builds the controls, loads the settings into a StampForm and puts that into the
 * controls; done takes the same way back when the window closes. Start turns the controls into
 * StampChoices and runs a StampJob on the window's own thread, so the window handles no input
 * until the run ends. The output folder lives in a member, and the text field only shows it.
 */
#include "photoapps/stamp/frmApplicationAddDateStamp.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "photoapps/batch/FailedPhotos.h"
#include "photoapps/convert/OutputName.h"
#include "photoapps/stamp/StampTables.h"
#include "photoset/PhotoSet.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"

namespace photoapps::stamp {

namespace {

template <size_t N> std::array<bool, N> optionsOf(const std::array<QRadioButton*, N>& buttons)
{
    std::array<bool, N> on{};
    for (size_t i = 0; i < N; ++i)
        on[i] = buttons[i]->isChecked();
    return on;
}

// Option groups may be all off (a stored state), which an exclusive group cannot show.
template <size_t N> void setOptions(const std::array<QRadioButton*, N>& buttons, const std::array<bool, N>& on)
{
    // The buttons must already belong to one common group, found here through the first of them.
    // While the group is exclusive Qt will not uncheck its checked button, so an all-off state
    // would leave the old choice on. Exclusivity comes back at the end for the user's clicks.
    QButtonGroup* group = buttons[0]->group();
    group->setExclusive(false);
    for (size_t i = 0; i < N; ++i)
        buttons[i]->setChecked(on[i]);
    group->setExclusive(true);
}

// Stored check values are 0 off, 1 on and 2 partly checked; setCheckValue is the inverse and
// unchecks the box for other numbers.
int checkValue(const QCheckBox* box)
{
    return box->checkState() == Qt::Checked ? 1 : box->checkState() == Qt::PartiallyChecked ? 2 : 0;
}

void setCheckValue(QCheckBox* box, int value)
{
    // The third state is enabled only when it has to be shown, so otherwise a click switches
    // between on and off.
    box->setTristate(value == 2);
    box->setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

} // namespace

frmApplicationAddDateStamp::frmApplicationAddDateStamp(const photoset::PhotoSources& sources,
                                                       const StampWindowContext& context,
                                                       platform::SettingsStore& store, QWidget* parent)
    : QDialog(parent)
    , m_store(store)
    , m_outputFolder(context.path)
    , m_browsePath(context.browsePath)
{
    setObjectName(QStringLiteral("frmApplicationAddDateStamp"));
    setModal(true);
    photoset::PhotoSetCaptions captions;
    // Has to exist before buildControls, which places it in the layout.
    m_photoSet = new photoset::PhotoSet(sources, captions, this);
    buildControls();
    setWindowTitle(context.productName + QStringLiteral("  Date Stamp Application"));
    m_txtOutputDir->setText(m_outputFolder);
    m_ProgressBar1->hide();
    StampForm form; // the built-in selections, which the stored values replace
    // The result can be ignored: after an early stop the form still holds usable built-in values
    // for the remaining controls.
    LoadPutDateStampSettings(m_store, form);
    setForm(form);
    // These two calls come after setForm, which has by then put the stored option on the photo
    // set.
    m_photoSet->CountPhotoSets();
    m_photoSet->ShowPhotoSet();
}

frmApplicationAddDateStamp::~frmApplicationAddDateStamp() = default;

StampForm frmApplicationAddDateStamp::form() const
{
    StampForm form;
    form.txtDateStamp = m_txtDateStamp->text();
    form.cboFontType = m_cboFontType->currentIndex();
    form.cboFontPoint = m_cboFontPoint->currentIndex();
    form.cboFontColor = m_cboFontColor->currentIndex();
    form.optDateStampType = optionsOf(m_optDateStampType);
    form.chkBold = checkValue(m_chkBold);
    form.chkItalic = checkValue(m_chkItalic);
    form.photoSet = {m_photoSet->optionOn(0), m_photoSet->optionOn(1), m_photoSet->optionOn(2)};
    form.optGPSStamp = optionsOf(m_optGPSStamp);
    form.txtLat = m_txtLat->text();
    form.txtLong = m_txtLong->text();
    form.optMoonPhase = optionsOf(m_optMoonPhase);
    return form;
}

void frmApplicationAddDateStamp::setForm(const StampForm& form)
{
    m_txtDateStamp->setText(form.txtDateStamp);
    m_cboFontType->setCurrentIndex(form.cboFontType);
    m_cboFontPoint->setCurrentIndex(form.cboFontPoint);
    m_cboFontColor->setCurrentIndex(form.cboFontColor);
    setOptions(m_optDateStampType, form.optDateStampType);
    setCheckValue(m_chkBold, form.chkBold);
    setCheckValue(m_chkItalic, form.chkItalic);
    m_photoSet->setOptions(form.photoSet[0], form.photoSet[1], form.photoSet[2]);
    setOptions(m_optGPSStamp, form.optGPSStamp);
    m_txtLat->setText(form.txtLat);
    m_txtLong->setText(form.txtLong);
    setOptions(m_optMoonPhase, form.optMoonPhase);
}

StampChoices frmApplicationAddDateStamp::choices() const
{
    const StampForm values = form();
    StampChoices choices;
    // -1 when no button is on; DateStampText and GpsStampText treat it like "None".
    choices.dateOption = ChosenOption(values.optDateStampType);
    choices.typedDate = values.txtDateStamp;
    choices.gpsOption = ChosenOption(values.optGPSStamp);
    choices.typedLat = values.txtLat;
    choices.typedLong = values.txtLong;
    choices.moon = values.optMoonPhase[0];
    // Taken from the text rather than the index, so a typed family name is used for the run
    // although only the index is stored.
    choices.font.family = m_cboFontType->currentText();
    // A typed size that selects no item keeps the default size.
    choices.font.points = values.cboFontPoint >= 0
        ? QString::fromLatin1(kFontPoints[size_t(values.cboFontPoint)]).toInt()
        : choices.font.points;
    // A partly checked box (2) counts as not bold, and likewise as not italic.
    choices.font.bold = values.chkBold == 1;
    choices.font.italic = values.chkItalic == 1;
    choices.font.colour = ColourOfIndex(values.cboFontColor);
    choices.outputFolder = m_outputFolder;
    choices.overwrite = m_chkOverwrite->isChecked();
    return choices;
}

void frmApplicationAddDateStamp::cmdBrowse_Click()
{
    const QString folder
        = platform::fileDialogs().folderName(this, QStringLiteral("Select Output Folder..."), m_browsePath);
    if (folder.isEmpty())
        return; // Cancel keeps the output folder it had
    // The chosen folder, in the form OutputFolderFor gives it, is both the output folder and the
    // place where the next browsing starts.
    m_browsePath = convert::OutputFolderFor(folder);
    m_outputFolder = m_browsePath;
    m_txtOutputDir->setText(m_outputFolder);
}

void frmApplicationAddDateStamp::cmdAddDateStamp_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QStringList paths = m_photoSet->workingList();
    // The bar is full at the last photo's index: five photos give 0 to 4. For none or one the
    // maximum is 1, because Qt shows a range of 0 to 0 as a busy indicator.
    m_ProgressBar1->setRange(0, paths.size() < 2 ? 1 : int(paths.size()) - 1);
    m_ProgressBar1->setValue(0);
    m_ProgressBar1->show();
    // The choices are read once, so the whole run uses the same ones.
    const StampJob job(choices(), QLocale::system());
    m_report = job.run(paths, [this](int index) {
        m_ProgressBar1->setValue(index);
        // Paints at once; an ordinary update would wait for the event loop, which does not run
        // during the job.
        m_ProgressBar1->repaint();
    });
    m_ProgressBar1->setValue(0);
    m_ProgressBar1->hide();
    // Restored before the message, so the user answers it with a normal pointer.
    QApplication::restoreOverrideCursor();
    const QString failed = FailedPhotosText(m_report);
    if (!failed.isEmpty())
        platform::messageBoxes().inform(this, windowTitle(), failed);
}

// accept and reject both end in QDialog::done, and closing the window calls reject, which makes
// this the one place where saving covers them all.
void frmApplicationAddDateStamp::done(int result)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SavePutDateStampSettings(m_store, form());
    QApplication::restoreOverrideCursor();
    QDialog::done(result);
}

} // namespace photoapps::stamp
