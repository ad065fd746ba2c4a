#include "platform/shell/KeyState.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <dlfcn.h>
#include <memory>

#include "platform/Seam.h"

namespace platform {

namespace {

// Latches every Esc press that passes through the application's event queue. That covers
// loops that yield; for loops that do not, the X server's keymap tells whether Esc is
// held at this moment.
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

// The X11 keymap query, reached through the xcb library the Qt platform plugin has
// already loaded, so nothing links against it here.
class X11Keymap
{
public:
    X11Keymap()
    {
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (!x11)
            return;
        m_connection = x11->connection();
        void* lib = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_NOLOAD);
        if (!lib)
            return;
        m_query = reinterpret_cast<Query>(dlsym(lib, "xcb_query_keymap"));
        m_reply = reinterpret_cast<Reply>(dlsym(lib, "xcb_query_keymap_reply"));
    }

    bool escapeHeld() const
    {
        if (!m_connection || !m_query || !m_reply)
            return false;
        const unsigned cookie = m_query(m_connection);
        auto* reply = static_cast<unsigned char*>(m_reply(m_connection, cookie, nullptr));
        if (!reply)
            return false;
        // The reply's 32 key bytes follow its 8-byte header; Esc is key code 9 on the X
        // servers we run under (evdev and Xvfb keymaps).
        constexpr int kEscapeKeyCode = 9;
        const bool held = (reply[8 + kEscapeKeyCode / 8] >> (kEscapeKeyCode % 8)) & 1;
        free(reply);
        return held;
    }

private:
    using Query = unsigned (*)(void*);
    using Reply = void* (*)(void*, unsigned, void**);
    void* m_connection = nullptr;
    Query m_query = nullptr;
    Reply m_reply = nullptr;
};

class DesktopKeyState : public KeyState
{
public:
    bool escapePressed() override
    {
        ensureInstalled();
        bool pressed = m_latch && m_latch->latched;
        if (m_latch)
            m_latch->latched = false;
        if (!pressed && m_keymap)
            pressed = m_keymap->escapeHeld();
        return pressed;
    }

    void forgetEscape() override
    {
        ensureInstalled();
        if (m_latch)
            m_latch->latched = false;
    }

private:
    void ensureInstalled()
    {
        if (m_latch || !QCoreApplication::instance())
            return;
        m_latch = new EscapeLatch;
        m_latch->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(m_latch);
        m_keymap = std::make_unique<X11Keymap>();
    }

    QPointer<EscapeLatch> m_latch;
    std::unique_ptr<X11Keymap> m_keymap;
};

} // namespace

KeyState& keyState()
{
    static DesktopKeyState desktop;
    return Seam<KeyState>::current(desktop);
}

void installKeyState(KeyState* replacement)
{
    Seam<KeyState>::install(replacement);
}

} // namespace platform
