#pragma once

// A caption's mnemonic as the user meets it: the label names its field as its buddy (so
// the caption shows no '&') and Alt with the letter puts the focus in that field.
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWidget>

namespace mediatests {

inline QLabel* CaptionNamed(const QWidget& window, const QString& caption)
{
    for (QLabel* label : window.findChildren<QLabel*>())
        if (label->text() == caption)
            return label;
    return nullptr;
}

/// Presses Alt and the caption's mnemonic letter in the shown, active window, at most
/// `presses` times (a letter shared with other controls takes turns among them); true as
/// soon as the focus is in field.
inline bool MnemonicReaches(QWidget& window, const QString& caption, const QWidget* field, int presses)
{
    const qsizetype mark = caption.indexOf(QLatin1Char('&'));
    if (mark < 0 || mark + 1 >= caption.size())
        return false;
    const auto key = Qt::Key(caption.at(mark + 1).toUpper().unicode());
    for (int i = 0; i < presses; ++i) {
        QTest::keyClick(&window, key, Qt::AltModifier);
        if (QApplication::focusWidget() == field)
            return true;
    }
    return false;
}

} // namespace mediatests
