#pragma once

#include <QString>

class QObject;

namespace platform {

/// For end-to-end checks that press a program's controls by name from outside it, through
/// the X server: while the logging category "lumora.ui.places" is enabled for debug
/// (QT_LOGGING_RULES), every change of where a named control or menu item stands or
/// whether it can be pressed is logged once the layouts have settled, as
/// "lumora.ui.places: <name> at <x> <y>" (its centre on the screen) or
/// "lumora.ui.places: <name> gone" (hidden, disabled or destroyed). Controls are buttons,
/// check boxes, combo boxes, line edits and spin boxes; menu items are the actions of a menu
/// bar and of a menu while it shows. Call once after the application object exists; does
/// nothing while the category is off.
void logControlPlaces();

/// The name a control or menu item (an action) is logged under: its object name (for the
/// item of a sub-menu, the sub-menu's), else a button's or action's text without its
/// mnemonic marks ("&Save Frame" gives "Save Frame"); empty for an object of another kind or
/// without either.
QString controlPlaceName(const QObject& control);

} // namespace platform
