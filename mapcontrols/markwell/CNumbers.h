#pragma once

#include <QByteArray>

namespace mapcontrols::markwell {

/// Number text with a period as decimal separator, whatever the user's locale (reading is
/// mapcontrols::cnum::toDouble).
namespace cnum {

/// printf-style formatting in the C locale.
QByteArray format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
/// The integer part toward zero, held inside the 32-bit range (out of range or not a
/// number gives 0, so junk input never becomes undefined behaviour).
int truncToInt(double value);

} // namespace cnum
} // namespace mapcontrols::markwell
