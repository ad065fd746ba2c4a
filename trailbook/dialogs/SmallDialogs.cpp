/*
 * Builds three small dialogs: the duplicate-name question, the choice among nearby markers and the
 * entry of a new map centre. Each keeps its answer in the object, to be read after it closes. The
 * marker choice and the centre entry reject on their Cancel button, while the duplicate question
 * accepts on all its buttons and tells them apart by number.
 */
#include "trailbook/dialogs/SmallDialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/MessageBoxes.h"
#include "trailbook/state/LatLonCheck.h"
#include "trailbook/state/Messages.h"

namespace trailbook {

// Gives the wording for one duplicate or for several. Every count but 1 takes the plural, so 3
// gives "There are 3 duplicate marker names found!" and 0 would read the same way.
DupNamesTexts DupNamesTextsFor(int count)
{
    if (count == 1)
        return {QStringLiteral("There is 1 duplicate marker name found!"),
                QStringLiteral("Overwrite\n\rExisting\n\rMarker"), QStringLiteral("Edit\n\rMarker\n\rName")};
    return {QStringLiteral("There are ") + QString::number(count) + QStringLiteral(" duplicate marker names found!"),
            QStringLiteral("Overwrite\n\rAll\n\rMarkers"), QStringLiteral("Edit\n\rAll\n\rNames")};
}

FormDupNames::FormDupNames(int count, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormDupNames"));
    setWindowTitle(QStringLiteral("Duplicate Marker Name"));
    const DupNamesTexts texts = DupNamesTextsFor(count);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(texts.label, this);
    label->setObjectName(QStringLiteral("LabelDupName"));
    layout->addWidget(label);
    layout->addWidget(new QLabel(QStringLiteral("Would you like to:"), this));
    auto* row = new QHBoxLayout;
    // The numbers 1, 2 and 3 are the ones MarkerFormLogic::afterDuplicate switches on, so both
    // places must change together.
    row->addWidget(button(texts.overwrite, QStringLiteral("CmdOverwriteDup"), 1));
    row->addWidget(button(texts.edit, QStringLiteral("CmdEditDup"), 2));
    row->addWidget(button(QStringLiteral("Cancel"), QStringLiteral("CmdCancelDup"), 3));
    layout->addLayout(row);
}

// Makes a button that stores its number and closes the dialog. As Cancel also ends in accept, the
// caller has to look at the number and not at the dialog's result code.
QPushButton* FormDupNames::button(const QString& caption, const QString& name, int choice)
{
    auto* b = new QPushButton(platform::ShownText(caption), this);
    b->setObjectName(name);
    // The choice is captured by value, because the parameter no longer exists when the click
    // arrives.
    connect(b, &QPushButton::clicked, this, [this, choice] {
        m_choice = choice;
        accept();
    });
    return b;
}

void MultiMarkersLogic::clicked(const QString& name)
{
    choice = name;
    selectEnabled = true;
}

// Tells whether Select may close the dialog; with no name chosen it informs the user and returns
// false. The button starts disabled, but an item with empty text would enable it and still be
// stopped here.
bool MultiMarkersLogic::select(QWidget* dialog)
{
    if (!choice.isEmpty())
        return true;
    platform::messageBoxes().inform(dialog, messages::kTitle, messages::kPickMarker);
    return false;
}

// Ends in one of three ways: a marker's name in m_result, an empty string for "New Marker", or a
// rejected dialog with m_result left as it was. A caller must check for rejection before it reads
// an empty result as a new marker.
FormMultiMarkers::FormMultiMarkers(const QStringList& names, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormMultiMarkers"));
    setWindowTitle(QStringLiteral("Select Marker"));
    auto* list = new QListWidget(this);
    list->setObjectName(QStringLiteral("ListMultiMarkers"));
    list->addItems(names);
    auto* select = new QPushButton(QStringLiteral("Select"), this);
    auto* newMarker = new QPushButton(QStringLiteral("New Marker"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    // Nothing is picked yet; the first click on an item enables the button.
    select->setEnabled(false);
    connect(list, &QListWidget::itemClicked, this, [this, select](QListWidgetItem* item) {
        m_logic.clicked(item->text());
        select->setEnabled(m_logic.selectEnabled);
    });
    // A double click picks and confirms in one go. It sets the name itself, so it does not depend
    // on an earlier itemClicked, and it needs no check by select.
    connect(list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        m_logic.clicked(item->text());
        m_result = m_logic.choice;
        accept();
    });
    connect(select, &QPushButton::clicked, this, [this] {
        // On false the dialog stays open, so the user can pick an item and try again.
        if (m_logic.select(this)) {
            m_result = m_logic.choice;
            accept();
        }
    });
    connect(newMarker, &QPushButton::clicked, this, [this] {
        m_result = QString();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("The selected location is near existing markers. "), this));
    layout->addWidget(list);
    layout->addWidget(
        new QLabel(QStringLiteral("Please select the marker you want to edit or select \"New Marker\"."), this));
    auto* row = new QHBoxLayout;
    for (QPushButton* b : {select, newMarker, cancel})
        row->addWidget(b);
    layout->addLayout(row);
}

FormCenterMap::FormCenterMap(QWidget* parent)
    : QDialog(parent)
    , TextCenterLat(new QLineEdit(this))
    , TextCenterLon(new QLineEdit(this))
{
    setObjectName(QStringLiteral("FormCenterMap"));
    setWindowTitle(QStringLiteral("Center Map"));
    TextCenterLat->setObjectName(QStringLiteral("TextCenterLat"));
    TextCenterLon->setObjectName(QStringLiteral("TextCenterLon"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Latitude:"), TextCenterLat);
    form->addRow(QStringLiteral("Longitude:"), TextCenterLon);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // OK goes through onOk and not straight to accept, so a refused position cannot close the
    // dialog.
    connect(buttons, &QDialogButtonBox::accepted, this, &FormCenterMap::onOk);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Enter the Latitude and Longitude of the new center point"), this));
    layout->addLayout(form);
    layout->addWidget(buttons);
}

// Gives the text as typed, not a number. It can be read at any time, but has passed ValidateLatLon
// only once the dialog was accepted.
QString FormCenterMap::latitude() const
{
    return TextCenterLat->text();
}

QString FormCenterMap::longitude() const
{
    return TextCenterLon->text();
}

void FormCenterMap::onOk()
{
    // The result names the field to correct: -1 the latitude, -2 the longitude. In both cases the
    // dialog stays open with the typed text kept and the focus on that field; any other result
    // accepts.
    switch (ValidateLatLon(latitude(), longitude(), platform::messageBoxes(), this)) {
    case -1:
        TextCenterLat->setFocus();
        break;
    case -2:
        TextCenterLon->setFocus();
        break;
    default:
        accept();
    }
}

} // namespace trailbook
