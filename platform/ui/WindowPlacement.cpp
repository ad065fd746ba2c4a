#include "platform/ui/WindowPlacement.h"

namespace platform {

QRect FitToScreen(QRect window, QSize screen)
{
    int left = window.x(), top = window.y(), width = window.width(), height = window.height();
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

} // namespace platform
