#pragma once

#include <QString>

class QWidget;

namespace platform {

/// For end-to-end checks that press a program's controls by name from outside it, through
/// the X server: while the logging category "lumora.ui.places" is enabled for debug
/// (QT_LOGGING_RULES), every change of where a named control stands or whether it can be
/// pressed is logged once the layouts have settled, as "lumora.ui.places: <name> at <x> <y>"
/// (its centre on the screen) or "lumora.ui.places: <name> gone" (hidden, disabled or
/// destroyed). Call once after the application object exists; does nothing while the
/// category is off.
void logControlPlaces();

/// The name a control is logged under: its object name, else a button's text without its
/// mnemonic marks ("&Save Frame" gives "Save Frame"); empty for a control of another kind
/// or without either.
QString controlPlaceName(const QWidget& control);

} // namespace platform
