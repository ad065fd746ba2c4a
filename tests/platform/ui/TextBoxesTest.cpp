#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <gtest/gtest.h>

#include "platform/ui/TextBoxes.h"

using namespace platform;

namespace {

// What the clipboard holds for a paste: nothing at all (no program owns it) or a text.
QMimeData* ClipboardData(const char* text)
{
    auto* data = new QMimeData;
    if (text)
        data->setText(QString::fromUtf8(text));
    return data;
}

} // namespace

// Ctrl+V and Edit > Paste into a box: a clipboard holding nothing leaves the text as it was
// (a plain Qt 6.4 text box ends the program there), one holding text inserts it at the cursor.
TEST(PlainTextBox, PastesTextAndIgnoresAnEmptyClipboard)
{
    struct Case
    {
        const char* clipboard;
        bool byKey;
        QString expected;
    };
    const Case cases[] = {
        {nullptr, true, QStringLiteral("Trip")},
        {nullptr, false, QStringLiteral("Trip")},
        {"Größe & co.", true, QStringLiteral("TripGröße & co.")},
        {"Größe & co.", false, QStringLiteral("TripGröße & co.")},
    };
    for (const Case& c : cases) {
        PlainTextBox box;
        box.setPlainText(QStringLiteral("Trip"));
        box.moveCursor(QTextCursor::End);
        QApplication::clipboard()->setMimeData(ClipboardData(c.clipboard));
        if (c.byKey) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
            QApplication::sendEvent(&box, &press);
        } else {
            box.paste();
        }
        EXPECT_EQ(box.toPlainText(), c.expected) << (c.clipboard ? c.clipboard : "(empty)") << " key " << c.byKey;
    }
    QApplication::clipboard()->clear();
}
