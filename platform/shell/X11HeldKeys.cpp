/*
 * Tells whether Esc is down by asking the X server for its map of pressed keys. The factory
 * borrows Qt's connection, looks up the xcb functions at run time and finds the key code of Esc
 * once; if one of these fails it returns null. After that each escapeHeld() costs a single request
 * and reply, with the key code reused.
 */
#include "platform/shell/X11HeldKeys.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <dlfcn.h>
#include <xcb/xcb.h>

namespace platform {

namespace {

constexpr xcb_keysym_t kEscapeKeysym = 0xff1b;

// The xcb calls, reached through the library the Qt platform plugin has already loaded, so
// nothing links against it here (the header gives only the types).
struct XcbCalls
{
    decltype(&xcb_get_setup) getSetup = nullptr;
    decltype(&xcb_get_keyboard_mapping) keyboardMapping = nullptr;
    decltype(&xcb_get_keyboard_mapping_reply) keyboardMappingReply = nullptr;
    decltype(&xcb_get_keyboard_mapping_keysyms) keyboardMappingKeysyms = nullptr;
    decltype(&xcb_query_keymap) queryKeymap = nullptr;
    decltype(&xcb_query_keymap_reply) queryKeymapReply = nullptr;

    // RTLD_NOLOAD gives a handle only when the library is already in the process. One missing
    // function fails the whole load, so no null pointer is ever called.
    bool load()
    {
        void* lib = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_NOLOAD);
        return lib && resolve(lib, "xcb_get_setup", getSetup)
            && resolve(lib, "xcb_get_keyboard_mapping", keyboardMapping)
            && resolve(lib, "xcb_get_keyboard_mapping_reply", keyboardMappingReply)
            && resolve(lib, "xcb_get_keyboard_mapping_keysyms", keyboardMappingKeysyms)
            && resolve(lib, "xcb_query_keymap", queryKeymap)
            && resolve(lib, "xcb_query_keymap_reply", queryKeymapReply);
    }

    template <typename Call> static bool resolve(void* lib, const char* name, Call& call)
    {
        call = reinterpret_cast<Call>(dlsym(lib, name));
        return call != nullptr;
    }
};

// The key that gives Esc in the server's keyboard map: 9 on the usual maps, yet a map may
// put it elsewhere. 0 when no key gives it.
xcb_keycode_t escapeKeyCode(xcb_connection_t* connection, const XcbCalls& xcb)
{
    // The setup data belongs to the connection and must not be freed, unlike the replies below.
    const xcb_setup_t* setup = xcb.getSetup(connection);
    const int first = setup->min_keycode;
    // Both ends count: codes 8 to 255 make 248 keys, which still fits the uint8_t of the request.
    const int count = setup->max_keycode - first + 1;
    auto* map = xcb.keyboardMappingReply(connection,
                                         xcb.keyboardMapping(connection, setup->min_keycode, uint8_t(count)), nullptr);
    if (!map)
        return 0;
    const xcb_keysym_t* symbols = xcb.keyboardMappingKeysyms(map);
    const int perKey = map->keysyms_per_keycode;
    xcb_keycode_t found = 0;
    // The symbols lie in rows of perKey, one row per key. With first = 8 and perKey = 7, the row i
    // = 1 covers symbols 7 to 13 and stands for key code 9. The first key with Esc in any column
    // wins.
    for (int i = 0; perKey > 0 && i < count && found == 0; ++i) {
        for (int column = 0; column < perKey; ++column) {
            if (symbols[i * perKey + column] == kEscapeKeysym)
                found = xcb_keycode_t(first + i);
        }
    }
    // symbols points into this reply, so it is freed only after the search.
    free(map);
    return found;
}

class X11HeldKeys : public HeldKeys
{
public:
    X11HeldKeys(xcb_connection_t* connection, const XcbCalls& xcb, xcb_keycode_t escape)
        : m_connection(connection)
        , m_xcb(xcb)
        , m_escape(escape)
    {
    }

    bool escapeHeld() override
    {
        auto* keymap = m_xcb.queryKeymapReply(m_connection, m_xcb.queryKeymap(m_connection), nullptr);
        // A failed request reads as not held, so a lost connection never looks like a cancel.
        if (!keymap)
            return false;
        // The reply holds one bit per key code, eight to a byte: code 9 is bit 1 of byte 1.
        const bool held = (keymap->keys[m_escape / 8] >> (m_escape % 8)) & 1;
        free(keymap);
        return held;
    }

private:
    // Borrowed from Qt and never closed here; it must outlive this object.
    xcb_connection_t* m_connection;
    XcbCalls m_xcb;
    xcb_keycode_t m_escape;
};

} // namespace

std::unique_ptr<HeldKeys> MakeX11HeldKeys()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // The offscreen platform answers as X11 too, without a connection.
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    XcbCalls xcb;
    if (!connection || !xcb.load())
        return nullptr;
    const xcb_keycode_t escape = escapeKeyCode(connection, xcb);
    // 0 is free to mean "none", since X key codes start at 8.
    if (escape == 0)
        return nullptr;
    return std::make_unique<X11HeldKeys>(connection, xcb, escape);
}

} // namespace platform
