#include "platform/shell/KeyState.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <utility>

#include "platform/Seam.h"
#include "platform/shell/X11HeldKeys.h"

namespace platform {

namespace {

// Latches every Esc press that passes through the application's event queue. That covers
// loops that yield; for loops that do not, the held keys tell whether Esc is down now.
class EscapeLatch : public QObject
{
public:
    bool latched = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            latched = true;
        return QObject::eventFilter(watched, event);
    }
};

// Callers ask for every file they handle, thousands of times a second in a large folder;
// each read of the held keys waits for the display server, so they are read at most once
// a frame. A key held to cancel is down far longer than that.
class DesktopKeyState : public KeyState
{
public:
    explicit DesktopKeyState(std::unique_ptr<HeldKeys> held)
        : m_held(std::move(held))
        , m_readsDisplay(!m_held)
    {
    }

    bool escapePressed() override
    {
        ensureInstalled();
        if (m_boxes > 0)
            return false;
        if (m_latch && std::exchange(m_latch->latched, false))
            return true;
        if (!m_held || (m_lastRead.isValid() && m_lastRead.elapsed() < kHeldKeysReadMs))
            return false;
        m_lastRead.start();
        const bool held = m_held->escapeHeld();
        // A key held from a press that was forgotten is still that press.
        m_heldForgotten = m_heldForgotten && held;
        return held && !m_heldForgotten;
    }

    void forgetEscape() override
    {
        ensureInstalled();
        if (m_latch)
            m_latch->latched = false;
        m_heldForgotten = true;
    }

    void boxShown(bool shown) override
    {
        m_boxes += shown ? 1 : -1;
        if (!shown)
            forgetEscape();
    }

private:
    void ensureInstalled()
    {
        if (m_latch || !QCoreApplication::instance())
            return;
        m_latch = new EscapeLatch;
        m_latch->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(m_latch);
        if (m_readsDisplay) // the application's display (a new application may show on another)
            m_held = MakeX11HeldKeys();
    }

    QPointer<EscapeLatch> m_latch;
    std::unique_ptr<HeldKeys> m_held;
    const bool m_readsDisplay;
    QElapsedTimer m_lastRead;
    bool m_heldForgotten = false; ///< Esc is not told as held until it has been seen released
    int m_boxes = 0;              ///< boxes up that Esc answers
};

} // namespace

std::unique_ptr<KeyState> MakeDesktopKeyState(std::unique_ptr<HeldKeys> held)
{
    return std::make_unique<DesktopKeyState>(std::move(held));
}

KeyState& keyState()
{
    static const std::unique_ptr<KeyState> desktop = MakeDesktopKeyState();
    return Seam<KeyState>::current(*desktop);
}

void installKeyState(KeyState* replacement)
{
    Seam<KeyState>::install(replacement);
}

} // namespace platform
