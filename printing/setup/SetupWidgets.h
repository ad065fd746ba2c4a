#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QList>
#include <QWidget>
#include <functional>

#include "printing/setup/SetupControls.h"

class QRadioButton;

namespace printing {

/// A check box whose state the program may set to grayed (2) while a click only ever
/// switches between unchecked and checked.
class StateCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    StateCheckBox(const QString& text, const QString& name, QWidget* parent);
    int state() const;
    void setState(int state);

protected:
    void nextCheckState() override;
};

/// Option buttons that, unlike a radio group, can show no option chosen. A click chooses
/// its option (a second click on it keeps it chosen) and reports the index.
class OptionButtons : public QObject
{
    Q_OBJECT
public:
    /// Buttons named name(index), captioned by index; placed top to bottom in order.
    OptionButtons(const QString& name, const QStringList& captions, const QList<int>& order, QWidget* parent);
    QRadioButton* button(int index) const { return m_buttons.value(index); }
    const QList<int>& order() const { return m_order; }
    OptionGroup group() const;
    void show(const OptionGroup& group);

signals:
    void chosen(int index);

private:
    QList<QRadioButton*> m_buttons;
    QList<int> m_order;
};

/// A drop-down box with an editable text part that keeps what it is told: Enter inserts
/// nothing by itself, and typing a text other than the chosen entry's leaves no entry
/// chosen. With a history, Enter puts a typed text into the list (EditableChoice).
class ChoiceBox : public QComboBox
{
    Q_OBJECT
public:
    ChoiceBox(const QString& name, bool history, QWidget* parent);
    EditableChoice choice() const;
    void show(const EditableChoice& choice);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_history;
};

} // namespace printing
