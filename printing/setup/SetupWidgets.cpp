/*
 * Supplies check boxes, option buttons and editable lists whose whole state can be read and set as
 * plain values. The setters put back exactly what they are given, including a grayed box, a group
 * with no option chosen, or a text that matches no list entry. User input takes separate paths:
 * overridden click handling, the clicked signal, and an event filter on the edit field.
 */
#include "printing/setup/SetupWidgets.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

namespace printing {

StateCheckBox::StateCheckBox(const QString& text, const QString& name, QWidget* parent)
    : QCheckBox(text, parent)
{
    setObjectName(name);
}

int StateCheckBox::state() const
{
    switch (checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

// Values other than 1 and 2 show as unchecked, so a stored 7 would read back as 0.
void StateCheckBox::setState(int state)
{
    setTristate(state == 2);
    setCheckState(state == 1 ? Qt::Checked : state == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

// A click on a grayed box checks it, and ending the tristate mode keeps further clicks from
// bringing the gray back.
void StateCheckBox::nextCheckState()
{
    const bool wasChecked = checkState() == Qt::Checked;
    setTristate(false);
    setCheckState(wasChecked ? Qt::Unchecked : Qt::Checked);
}

OptionButtons::OptionButtons(const QString& name, const QStringList& captions, const QList<int>& order, QWidget* parent)
    : QObject(parent)
    , m_order(order)
{
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QRadioButton(captions[i], parent);
        button->setObjectName(QStringLiteral("%1(%2)").arg(name).arg(i));
        // Exclusivity by hand: a group may show no option chosen.
        button->setAutoExclusive(false);
        connect(button, &QRadioButton::clicked, this, [this, i] {
            // The click has already toggled the button, so a second click would have switched it
            // off; this switches it on again.
            m_buttons[i]->setChecked(true);
            emit chosen(i);
        });
        m_buttons << button;
    }
}

OptionGroup OptionButtons::group() const
{
    OptionGroup group;
    for (int i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i]->isChecked())
            group.chosen = i;
    return group;
}

void OptionButtons::show(const OptionGroup& group)
{
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setChecked(group.chosen == i);
}

ChoiceBox::ChoiceBox(const QString& name, bool history, QWidget* parent)
    : QComboBox(parent)
    , m_history(history)
{
    setObjectName(name);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // The edit field exists only once the box is editable, so setEditable has to come first.
    lineEdit()->installEventFilter(this);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        if (currentIndex() >= 0 && text != itemText(currentIndex())) {
            // Clearing the index also empties the edit field, so the typed text is put back. With
            // entry "12" chosen, typing "12a" leaves index -1 and the text "12a".
            const QSignalBlocker block(this);
            setCurrentIndex(-1);
            setEditText(text);
        }
    });
}

EditableChoice ChoiceBox::choice() const
{
    EditableChoice c;
    for (int i = 0; i < count(); ++i)
        c.entries << itemText(i);
    c.index = currentIndex();
    c.text = currentText();
    return c;
}

void ChoiceBox::show(const EditableChoice& c)
{
    const QSignalBlocker block(this);
    clear();
    addItems(c.entries);
    setCurrentIndex(c.index);
    // The text goes last because choosing an index overwrites the edit field.
    setEditText(c.text);
}

bool ChoiceBox::eventFilter(QObject* watched, QEvent* event)
{
    if (m_history && watched == lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            EditableChoice c = choice();
            c.enterIntoHistory();
            show(c);
        }
    }
    return QComboBox::eventFilter(watched, event);
}

} // namespace printing
