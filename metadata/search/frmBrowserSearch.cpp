/*
 * Shows the numeric and text criteria for editing and keeps them in step with the shared
 * SearchCriteria and the settings store. The constructor builds the widgets, loads the stored
 * criteria into m_criteria and copies them into the fields. While the dialog is open, check boxes
 * and menu options write to m_criteria at once, but typed text stays in the fields. Accepting or
 * rejecting leads to done(), which gathers the fields and saves before the dialog closes. The
 * button handlers set m_switch first, so the caller can read searchSwitch() afterwards.
 */
#include "metadata/search/frmBrowserSearch.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "metadata/search/SearchSettings.h"
#include "metadata/text/LeadingNumber.h"
#include "platform/settings/SettingsStore.h"

namespace metadata {

namespace {

// The reverse of NumericFieldValue for empty bounds: -1 shows as a blank field, and a blank field
// is gathered as -1 again.
QString boundText(qint16 bound)
{
    return bound == -1 ? QString() : QString::number(bound);
}

QString indexed(const char* name, int i)
{
    return QString::fromLatin1(name) + QString::number(i);
}

} // namespace

qint16 NumericFieldValue(const QString& fieldText)
{
    if (fieldText.isEmpty())
        return -1;
    // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(LeadingNumber(fieldText)); // ties to even
    // The clamp must come before the cast, since converting a double outside the qint16 range is
    // undefined; 40000 is held at 32767.
    return qint16(std::clamp(rounded, -32768.0, 32767.0));
}

// Keeps references to both the criteria and the store, so they must outlive the dialog. Loading
// overwrites what the criteria held in memory.
frmBrowserSearch::frmBrowserSearch(SearchCriteria& criteria, platform::SettingsStore& store, const QString& productName,
                                   QWidget* parent)
    : QDialog(parent)
    , m_criteria(criteria)
    , m_store(store)
{
    setObjectName(QStringLiteral("frmBrowserSearch"));
    setModal(true);
    // Creates the widgets that the lines below use; until then their pointers are null.
    buildWindow();
    setWindowTitle(productName + QStringLiteral("  Search Image Metadata"));
    SSTab1->setTabEnabled(1, false);
    LoadSearchSettings(m_store, m_criteria);
    // If this changes the check state, toggled fires and its handler writes the same value back to
    // m_criteria.
    mnuMatchCase->setChecked(m_criteria.matchCase);
    mnuMatchWord->setChecked(m_criteria.matchWord);
    ShowSearchCriteria();
}

frmBrowserSearch::frmBrowserSearch(const QString& productName, QWidget* parent)
    : frmBrowserSearch(searchCriteria(), platform::SettingsStore::forApplication(QStringLiteral("Lumora Explorer")),
                       productName, parent)
{
}

// Widgets made without a parent get one when they are added to a tab or when their layout is
// installed, so the dialog ends up owning them all and deletes them.
void frmBrowserSearch::buildWindow()
{
    auto* menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu(QStringLiteral("&File"));
    mnuExit = file->addAction(QStringLiteral("&Exit"));
    QMenu* preferences = menuBar->addMenu(QStringLiteral("&Preferences"));
    mnuMatchCase = preferences->addAction(QStringLiteral("Match Case"));
    mnuMatchWord = preferences->addAction(QStringLiteral("Match Whole Word"));
    mnuMatchCase->setCheckable(true);
    mnuMatchWord->setCheckable(true);
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    mnuMatchCase->setObjectName(QStringLiteral("mnuMatchCase"));
    mnuMatchWord->setObjectName(QStringLiteral("mnuMatchWord"));

    auto* custom = new QWidget;
    auto* customLayout = new QVBoxLayout(custom);
    customLayout->addWidget(buildNumericFrame());
    customLayout->addWidget(buildTextFrame());
    SSTab1 = new QTabWidget;
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->addTab(custom, QStringLiteral("Custom Search"));
    // The personal-information page has never been in use; it stays switched off.
    SSTab1->addTab(new QWidget, QStringLiteral("Personal Information"));

    cmdOkay = new QPushButton(QStringLiteral("&Search"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"));
    cmdReset = new QPushButton(QStringLiteral("Clear/Reset"));
    cmdOkay->setObjectName(QStringLiteral("cmdOkay"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdReset->setObjectName(QStringLiteral("cmdReset"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a text field
    // would then press one of them. Switched off for all three, Enter does not close the dialog.
    cmdOkay->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    cmdReset->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOkay);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdReset);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(SSTab1);
    layout->addLayout(buttons);

    connect(cmdOkay, &QPushButton::clicked, this, &frmBrowserSearch::cmdOkay_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmBrowserSearch::cmdCancel_Click);
    connect(mnuExit, &QAction::triggered, this, &frmBrowserSearch::mnuExit_Click);
    // toggled reports changes by the user and by setChecked alike. The two options reach
    // m_criteria here, which is why GatherSearchCriteria does not collect them.
    connect(mnuMatchCase, &QAction::toggled, this, [this](bool on) { m_criteria.matchCase = on; });
    connect(mnuMatchWord, &QAction::toggled, this, [this](bool on) { m_criteria.matchWord = on; });
    // "Clear/Reset" has never had an action.
}

QWidget* frmBrowserSearch::buildNumericFrame()
{
    auto* Frame8 = new QGroupBox(QStringLiteral("Numeric Based Search Settings"));
    auto* grid = new QGridLayout(Frame8);
    grid->addWidget(new QLabel(QStringLiteral("Metadata Keyword")), 0, 1);
    // The heading spans columns 2 and 3, above the low and the high bound.
    grid->addWidget(new QLabel(QStringLiteral("Numeric Value Range Search")), 0, 2, 1, 2);
    for (int i = 0; i < 4; ++i) {
        chkNumeric[i] = new QCheckBox;
        txtNumericKeyword[i] = new QLineEdit;
        txtNumericInfo[i] = new QLineEdit;
        txtNumericInfoHigh[i] = new QLineEdit;
        chkNumeric[i]->setObjectName(indexed("chkNumeric", i));
        txtNumericKeyword[i]->setObjectName(indexed("txtNumericKeyword", i));
        txtNumericInfo[i]->setObjectName(indexed("txtNumericInfo", i));
        txtNumericInfoHigh[i]->setObjectName(indexed("txtNumericInfoHigh", i));
        // Row 0 holds the headings, so criterion i sits in row i + 1.
        grid->addWidget(chkNumeric[i], i + 1, 0);
        grid->addWidget(txtNumericKeyword[i], i + 1, 1);
        grid->addWidget(txtNumericInfo[i], i + 1, 2);
        grid->addWidget(txtNumericInfoHigh[i], i + 1, 3);
        // clicked fires for user actions but not for setChecked, so filling the form in
        // ShowSearchCriteria does not write back. The index is captured by value because the loop
        // variable is gone when the handler runs.
        connect(chkNumeric[i], &QCheckBox::clicked, this,
                [this, i](bool on) { m_criteria.searchNumeric[i].CHECKED = on; });
    }
    return Frame8;
}

QWidget* frmBrowserSearch::buildTextFrame()
{
    auto* Frame7 = new QGroupBox(QStringLiteral("Text Based Search Settings"));
    auto* grid = new QGridLayout(Frame7);
    grid->addWidget(new QLabel(QStringLiteral("Meadata Keyword")), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Text Value Search")), 0, 2);
    for (int i = 0; i < 4; ++i) {
        chkCharacter[i] = new QCheckBox;
        txtCharacterKeyword[i] = new QLineEdit;
        txtCharacterInfo[i] = new QLineEdit;
        chkCharacter[i]->setObjectName(indexed("chkCharacter", i));
        txtCharacterKeyword[i]->setObjectName(indexed("txtCharacterKeyword", i));
        txtCharacterInfo[i]->setObjectName(indexed("txtCharacterInfo", i));
        grid->addWidget(chkCharacter[i], i + 1, 0);
        grid->addWidget(txtCharacterKeyword[i], i + 1, 1);
        grid->addWidget(txtCharacterInfo[i], i + 1, 2);
        // As in the numeric frame, user clicks alone reach the criteria from here, while the
        // keyword and text wait for GatherSearchCriteria.
        connect(chkCharacter[i], &QCheckBox::clicked, this,
                [this, i](bool on) { m_criteria.searchCharacter[i].CHECKED = on; });
    }
    return Frame7;
}

// Fills the form from m_criteria. Just the numeric and character arrays have fields here; the
// other four are loaded and saved again without being shown.
void frmBrowserSearch::ShowSearchCriteria()
{
    for (int i = 0; i < 4; ++i) {
        const SearchCriterion& c = m_criteria.searchNumeric[i];
        chkNumeric[i]->setChecked(c.CHECKED);
        txtNumericInfo[i]->setText(boundText(c.value));
        txtNumericInfoHigh[i]->setText(boundText(c.ValueHigh));
        txtNumericKeyword[i]->setText(c.Keyword);
    }
    for (int i = 0; i < 4; ++i) {
        const SearchCriterion& c = m_criteria.searchCharacter[i];
        chkCharacter[i]->setChecked(c.CHECKED);
        txtCharacterInfo[i]->setText(c.String);
        txtCharacterKeyword[i]->setText(c.Keyword);
    }
}

// Takes over all eight rows, checked or not, so the text of a switched-off criterion is kept for
// the next time.
void frmBrowserSearch::GatherSearchCriteria()
{
    for (int i = 0; i < 4; ++i) {
        SearchCriterion& c = m_criteria.searchNumeric[i];
        c.CHECKED = chkNumeric[i]->isChecked();
        c.value = NumericFieldValue(txtNumericInfo[i]->text());
        c.ValueHigh = NumericFieldValue(txtNumericInfoHigh[i]->text());
        c.Keyword = txtNumericKeyword[i]->text();
    }
    for (int i = 0; i < 4; ++i) {
        SearchCriterion& c = m_criteria.searchCharacter[i];
        c.CHECKED = chkCharacter[i]->isChecked();
        c.String = txtCharacterInfo[i]->text();
        c.Keyword = txtCharacterKeyword[i]->text();
    }
}

void frmBrowserSearch::cmdOkay_Click()
{
    // Set before accept(), which runs done() and emits the closing signals; a slot connected to
    // those already sees the new value.
    m_switch = SearchSwitch::On;
    accept();
}

void frmBrowserSearch::cmdCancel_Click()
{
    m_switch = SearchSwitch::Off;
    reject();
}

// Leaves m_switch at Unchanged, which is how the caller tells this exit from Cancel, although both
// end in reject().
void frmBrowserSearch::mnuExit_Click()
{
    SaveSearchSettings(m_store, m_criteria);
    reject();
}

void frmBrowserSearch::done(int result)
{
    // Every way out (buttons, menu, close box, Esc) keeps what the fields hold.
    GatherSearchCriteria();
    // The order matters: the fields must be gathered before saving, and both come before
    // QDialog::done, which ends exec() and notifies listeners. The dialog closes whatever the save
    // returns.
    SaveSearchSettings(m_store, m_criteria);
    QDialog::done(result);
}

} // namespace metadata
