/*
 * Turns stored window positions into a usable rectangle and back into text, and brings an already
 * open window forward.
 */
#include "platform/ui/WindowPlacement.h"

#include <QWidget>

#include <QLocale>

namespace platform {

QRect FitToScreen(QRect window, QSize screen)
{
    int left = window.x(), top = window.y(), width = window.width(), height = window.height();
    // On a 1024 x 768 screen, a 300 x 200 window at 900, 700 ends at 900 and 1200, so both tests
    // apply and it becomes 0, 0, 1024 x 738.
    if (top + height > screen.height()) {
        height = screen.height() - 30;
        top = 0;
    }
    if (left + width > screen.width()) {
        width = screen.width();
        left = 0;
    }
    return QRect(left, top, width, height);
}

double PlacementValue(const QString& text, double def)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return def;
    bool ok = false;
    double value = QLocale::system().toDouble(trimmed, &ok);
    // The system's format goes first; the C form then catches "1.5" where the system writes a
    // decimal comma.
    if (!ok)
        value = QLocale::c().toDouble(trimmed, &ok);
    return ok ? value : def;
}

QString PlacementText(double twips)
{
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(twips, 'g', 7);
}

bool RaiseExisting(QWidget* window)
{
    if (!window)
        return false;
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

} // namespace platform
