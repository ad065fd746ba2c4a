#pragma once

#include <QDialog>
#include <array>

#include "metadata/search/MetadataSearch.h"

class QAction;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace platform {
class SettingsStore;
}

namespace metadata {

/// What closing the search dialog asks of the main window's search switch
/// (`gSearchOn` and the check mark of its menu item).
enum class SearchSwitch
{
    Unchanged,
    On,
    Off
};

/// The modal dialog of the metadata search: four numeric and four text criteria with the
/// "Match Case" and "Match Whole Word" options. It loads the stored criteria when it is
/// created and, however it is closed, takes the fields into the criteria and stores them.
/// "&Search" asks for the switch on, "&Cancel" for it off (the typed criteria are kept
/// all the same); "&Exit" and the close box leave it as it was.
class frmBrowserSearch : public QDialog
{
    Q_OBJECT

public:
    frmBrowserSearch(SearchCriteria& criteria, platform::SettingsStore& store, const QString& productName,
                     QWidget* parent = nullptr);
    /// On the process-wide criteria and the program's settings store ("Lumora Explorer").
    explicit frmBrowserSearch(const QString& productName, QWidget* parent = nullptr);

    SearchSwitch searchSwitch() const { return m_switch; }

    void done(int result) override;

private:
    void buildWindow();
    QWidget* buildNumericFrame();
    QWidget* buildTextFrame();
    void ShowSearchCriteria();
    void GatherSearchCriteria();
    void cmdOkay_Click();
    void cmdCancel_Click();
    void mnuExit_Click();

    SearchCriteria& m_criteria;
    platform::SettingsStore& m_store;
    SearchSwitch m_switch = SearchSwitch::Unchanged;

    QTabWidget* SSTab1 = nullptr;
    std::array<QCheckBox*, 4> chkNumeric{};
    std::array<QLineEdit*, 4> txtNumericKeyword{};
    std::array<QLineEdit*, 4> txtNumericInfo{};
    std::array<QLineEdit*, 4> txtNumericInfoHigh{};
    std::array<QCheckBox*, 4> chkCharacter{};
    std::array<QLineEdit*, 4> txtCharacterKeyword{};
    std::array<QLineEdit*, 4> txtCharacterInfo{};
    QPushButton* cmdOkay = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdReset = nullptr;
    QAction* mnuExit = nullptr;
    QAction* mnuMatchCase = nullptr;
    QAction* mnuMatchWord = nullptr;
};

/// A numeric field's text as a stored bound: -1 for an empty field, otherwise its leading
/// number rounded half to even and held within the 16-bit range.
qint16 NumericFieldValue(const QString& fieldText);

} // namespace metadata
