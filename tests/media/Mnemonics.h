#pragma once

// A caption's mnemonic as the user meets it: the label names its field as its buddy (so
// the caption shows no '&') and Alt with the letter puts the focus in that field.
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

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

struct CaptionCase
{
    const char* caption;
    QWidget* field;
    int presses = 1; ///< more where the letter is also another control's
};

/// Shows the window active, then for each caption: its label names the field as its buddy,
/// and Alt with its letter, pressed from `away` (a control the letters do not name), puts
/// the focus in the field.
inline void ExpectCaptionsReachTheirFields(QWidget& window, QWidget* away, const std::vector<CaptionCase>& cases)
{
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (const CaptionCase& c : cases) {
        SCOPED_TRACE(c.caption);
        const QLabel* label = CaptionNamed(window, QLatin1String(c.caption));
        ASSERT_TRUE(label);
        EXPECT_EQ(label->buddy(), c.field) << "without a buddy the '&' shows";
        away->setFocus();
        EXPECT_TRUE(MnemonicReaches(window, QLatin1String(c.caption), c.field, c.presses));
    }
}

} // namespace mediatests
