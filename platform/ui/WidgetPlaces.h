#pragma once

class QApplication;

namespace platform {

/// When the logging category "lumora.ui.places" is enabled for debug (it is off unless
/// QT_LOGGING_RULES asks), every window logs where its named widgets, buttons, tabs and menu titles
/// stand once shown, moved, resized, retitled or enabled or disabled, every list or tree where its rows in sight stand
/// (by their text, under the view's name) once painted, and every pop-up menu where its items stand, so
/// that an end-to-end check can press them by name (or text):
///   lumora.ui.places: "<window title>" <object name or -> "<text>" <left> <top> <width> <height>
/// (in the window's own coordinates; a tab is named after its tab widget; a disabled widget
/// gives "gone" instead of its place), the window itself on the screen as
///   lumora.ui.places: screen "<window title>" <left> <top> <width> <height>
/// and for a menu
///   lumora.ui.places: menu <object name or -> "<text>" <left> <top> <width> <height>
/// (on the screen; an open combo box list is logged as a menu of its items); a widget that
/// takes the keyboard, once it has been painted so, logs
///   lumora.ui.places: focus "<window title>" <object name or -> "<text>"
/// Does nothing when the category is off.
void LogWidgetPlacesWhenAsked(QApplication& app);

} // namespace platform
