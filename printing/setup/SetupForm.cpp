/*
 * Builds the three tab pages shared by the print setups and moves one SetupControls value into
 * their widgets and back. The constructor makes the pages first and fills the choice lists
 * afterwards; from then on show writes a value into the widgets and collect reads them out again.
 * The four header and footer rows are handled through parallel arrays in buildHeadersTab, collect
 * and show, so their row order must stay the same in all three. A click on a caption option, like
 * the end of show, runs updateCaptionInputs, which enables or disables the inputs beside the
 * options.
 */
#include "printing/setup/SetupForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "printing/setup/ChoiceLists.h"
#include "printing/setup/SetupWidgets.h"

namespace printing {

namespace {

QLineEdit* lineEdit(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QComboBox* pickList(const QString& name, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    return box;
}

// A "Font" frame: type, point size, bold, italic.
QGroupBox* fontFrame(QWidget* parent, ChoiceBox* type, ChoiceBox* point, StateCheckBox* bold, StateCheckBox* italic)
{
    auto* frame = new QGroupBox(QStringLiteral("Font"), parent);
    auto* grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(QStringLiteral("Font Type:"), frame), 0, 0);
    // The boxes arrive with the tab as their parent; adding them to this grid moves them under the
    // frame, which then owns them.
    grid->addWidget(type, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Point Size:"), frame), 1, 0);
    grid->addWidget(point, 1, 1);
    grid->addWidget(bold, 2, 0);
    grid->addWidget(italic, 2, 1);
    return frame;
}

} // namespace

// FillChoiceLists comes last because it is handed boxes from all three pages, and those pointers
// are null until the matching build step has run.
SetupForm::SetupForm(bool headerHistories, const QStringList& headerLabels)
{
    buildPaperTab();
    buildCaptionsTab();
    buildHeadersTab(headerHistories, headerLabels);
    FillChoiceLists(cboPaperSize, cboOrientation, cboFontType, cboFontPoint, cboCaptionFont, cboCaptionPoint);
}

void SetupForm::buildPaperTab()
{
    // The page is made without a parent. Adding it to a tab widget gives it one, and that owner
    // then deletes it together with its children.
    m_paperTab = new QWidget;
    auto* grid = new QGridLayout(m_paperTab);
    cboPaperSize = pickList(QStringLiteral("cboPaperSize"), m_paperTab);
    cboOrientation = pickList(QStringLiteral("cboOrientation"), m_paperTab);
    txtCopies = lineEdit(QStringLiteral("txtCopies"), m_paperTab);
    grid->addWidget(new QLabel(QStringLiteral("Paper Size:"), m_paperTab), 0, 0);
    grid->addWidget(cboPaperSize, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Paper Orientation:"), m_paperTab), 1, 0);
    grid->addWidget(cboOrientation, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Number of Copies:"), m_paperTab), 2, 0);
    grid->addWidget(txtCopies, 2, 1);
    // Row 4 takes up the spare height. Row 3 is left empty here so that a dialog can put a control
    // of its own below the number of copies.
    grid->setRowStretch(4, 1);
}

// Builds the frame of one caption line and hands its three widgets back through the pointer
// arguments, so that one routine serves both lines. The suffix is added to each object name: an
// empty one gives "txtCaption", "2" gives "txtCaption2". The captions page must exist before the
// call, as it is the frame's parent.
QWidget* SetupForm::captionFrame(const QString& title, const QString& suffix, OptionButtons** group, QLineEdit** text,
                                 StateCheckBox** check)
{
    auto* frame = new QGroupBox(title, m_captionsTab);
    auto* layout = new QVBoxLayout(frame);
    *group = new OptionButtons(QStringLiteral("optCaptionType") + suffix, CaptionKindCaptions(),
                               CaptionKindScreenOrder(), frame);
    // The loop follows the screen order but fetches each button by its kind, so moving a button on
    // the screen does not change the number that is stored for it.
    for (int kind : CaptionKindScreenOrder())
        layout->addWidget((*group)->button(kind));
    layout->addWidget(new QLabel(QStringLiteral("Metadata Keyword"), frame));
    auto* row = new QHBoxLayout;
    *text = lineEdit(QStringLiteral("txtCaption") + suffix, frame);
    *check = new StateCheckBox(QString(), QStringLiteral("chkCaption") + suffix, frame);
    row->addWidget(*text);
    row->addWidget(*check);
    layout->addLayout(row);
    // The form is no QObject, so the frame serves as the connection's context and the connection
    // ends with it. The lambda uses the form itself, which must therefore exist for as long as the
    // buttons can be clicked.
    QObject::connect(*group, &OptionButtons::chosen, frame, [this] { updateCaptionInputs(); });
    return frame;
}

void SetupForm::buildCaptionsTab()
{
    m_captionsTab = new QWidget;
    auto* grid = new QGridLayout(m_captionsTab);
    grid->addWidget(
        captionFrame(QStringLiteral("Image Caption Line 1"), QString(), &optCaptionType, &txtCaption, &chkCaption), 0,
        0);
    grid->addWidget(captionFrame(QStringLiteral("Image Caption Line 2"), QStringLiteral("2"), &optCaptionType2,
                                 &txtCaption2, &chkCaption2),
                    0, 1);
    // Without a history, Enter in this box does not add the typed text to its list.
    cboCaptionFont = new ChoiceBox(QStringLiteral("cboCaptionFont"), false, m_captionsTab);
    cboCaptionPoint = new ChoiceBox(QStringLiteral("cboCaptionPoint"), false, m_captionsTab);
    chkCaptionBold = new StateCheckBox(QStringLiteral("Font Bold"), QStringLiteral("chkCaptionBold"), m_captionsTab);
    chkCaptionItalic
        = new StateCheckBox(QStringLiteral("Font Italic"), QStringLiteral("chkCaptionItalic"), m_captionsTab);
    grid->addWidget(fontFrame(m_captionsTab, cboCaptionFont, cboCaptionPoint, chkCaptionBold, chkCaptionItalic), 1, 0,
                    1, 2);
}

void SetupForm::buildHeadersTab(bool histories, const QStringList& labels)
{
    m_headersTab = new QWidget;
    auto* grid = new QGridLayout(m_headersTab);
    // The three name arrays share one row number: row 3, for example, pairs "chkCopyright" with
    // either "cboCopyright" or "txtCopyright".
    const char* checks[4] = {"chkHeader", "chkHeader2", "chkFooter", "chkCopyright"};
    const char* boxes[4] = {"cboHeader", "cboHeader2", "cboFooter", "cboCopyright"};
    const char* texts[4] = {"txtHeader", "txtHeader2", "txtFooter", "txtCopyright"};
    for (int row = 0; row < 4; ++row) {
        // A label list with fewer than four entries gives the remaining rows an empty caption,
        // since value returns an empty string past the end.
        headerChecks[row] = new StateCheckBox(labels.value(row), QLatin1String(checks[row]), m_headersTab);
        grid->addWidget(headerChecks[row], row, 0);
        // In both cases headerTexts ends up pointing at the row's edit field, so code that needs
        // just the text can ignore the difference. Without histories headerBoxes stays null, and
        // collect and show test for that.
        if (histories) {
            headerBoxes[row] = new ChoiceBox(QLatin1String(boxes[row]), true, m_headersTab);
            headerTexts[row] = headerBoxes[row]->lineEdit();
            grid->addWidget(headerBoxes[row], row, 1);
        } else {
            headerTexts[row] = lineEdit(QLatin1String(texts[row]), m_headersTab);
            grid->addWidget(headerTexts[row], row, 1);
        }
    }
    cboFontType = new ChoiceBox(QStringLiteral("cboFontType"), false, m_headersTab);
    cboFontPoint = new ChoiceBox(QStringLiteral("cboFontPoint"), false, m_headersTab);
    chkBold = new StateCheckBox(QStringLiteral("Font Bold"), QStringLiteral("chkBold"), m_headersTab);
    chkItalic = new StateCheckBox(QStringLiteral("Font Italic"), QStringLiteral("chkItalic"), m_headersTab);
    grid->addWidget(fontFrame(m_headersTab, cboFontType, cboFontPoint, chkBold, chkItalic), 4, 0, 1, 2);
}

// Overwrites the given value field by field, so the caller should pass in one that already holds
// what the widgets do not show. Texts are copied as typed, without being checked as numbers, and a
// list with nothing chosen gives -1.
void SetupForm::collect(SetupControls& c) const
{
    c.cboPaperSize = cboPaperSize->currentIndex();
    c.cboOrientation = cboOrientation->currentIndex();
    c.txtCopies = txtCopies->text();
    c.optCaptionType = optCaptionType->group();
    c.optCaptionType2 = optCaptionType2->group();
    c.txtCaption = txtCaption->text();
    c.txtCaption2 = txtCaption2->text();
    c.chkCaption = chkCaption->state();
    c.chkCaption2 = chkCaption2->state();
    c.cboCaptionFont = cboCaptionFont->choice();
    c.cboCaptionPoint = cboCaptionPoint->choice();
    c.chkCaptionBold = chkCaptionBold->state();
    c.chkCaptionItalic = chkCaptionItalic->state();
    int* checks[4] = {&c.chkHeader, &c.chkHeader2, &c.chkFooter, &c.chkCopyright};
    EditableChoice* texts[4] = {&c.header1, &c.header2, &c.footer1, &c.footer2};
    for (int row = 0; row < 4; ++row) {
        *checks[row] = headerChecks[row]->state();
        // A row with a plain text box sets just the text; the entries and index of its
        // EditableChoice remain as the caller passed them.
        if (headerBoxes[row])
            *texts[row] = headerBoxes[row]->choice();
        else
            texts[row]->text = headerTexts[row]->text();
    }
    c.cboFontType = cboFontType->choice();
    c.cboFontPoint = cboFontPoint->choice();
    c.chkBold = chkBold->state();
    c.chkItalic = chkItalic->state();
}

// The reverse of collect. It relies on the paper and orientation lists being filled already,
// because an index can only select an entry that exists.
void SetupForm::show(const SetupControls& c)
{
    cboPaperSize->setCurrentIndex(c.cboPaperSize);
    cboOrientation->setCurrentIndex(c.cboOrientation);
    txtCopies->setText(c.txtCopies);
    optCaptionType->show(c.optCaptionType);
    optCaptionType2->show(c.optCaptionType2);
    txtCaption->setText(c.txtCaption);
    txtCaption2->setText(c.txtCaption2);
    chkCaption->setState(c.chkCaption);
    chkCaption2->setState(c.chkCaption2);
    cboCaptionFont->show(c.cboCaptionFont);
    cboCaptionPoint->show(c.cboCaptionPoint);
    chkCaptionBold->setState(c.chkCaptionBold);
    chkCaptionItalic->setState(c.chkCaptionItalic);
    const int checks[4] = {c.chkHeader, c.chkHeader2, c.chkFooter, c.chkCopyright};
    const EditableChoice* texts[4] = {&c.header1, &c.header2, &c.footer1, &c.footer2};
    for (int row = 0; row < 4; ++row) {
        headerChecks[row]->setState(checks[row]);
        if (headerBoxes[row])
            headerBoxes[row]->show(*texts[row]);
        else
            headerTexts[row]->setText(texts[row]->text);
    }
    cboFontType->show(c.cboFontType);
    cboFontPoint->show(c.cboFontPoint);
    chkBold->setState(c.chkBold);
    chkItalic->setState(c.chkItalic);
    // Setting the option buttons from code does not emit chosen, so the inputs have to be brought
    // into line here.
    updateCaptionInputs();
}

// Each line is decided from its own group: if the first kind takes no input and the second does,
// txtCaption is disabled while txtCaption2 stays usable. A disabled field keeps its content, and
// collect still reads it.
void SetupForm::updateCaptionInputs()
{
    const bool first = SetupControls::captionInputsEnabled(optCaptionType->group());
    txtCaption->setEnabled(first);
    chkCaption->setEnabled(first);
    const bool second = SetupControls::captionInputsEnabled(optCaptionType2->group());
    txtCaption2->setEnabled(second);
    chkCaption2->setEnabled(second);
}

} // namespace printing
