#pragma once

#include <QString>

#include "printing/engine/PrintJobArgs.h"
#include "printing/setup/SetupControls.h"

namespace printing {

/// Numbers as the setups read them from their text boxes.
/// The system's number format (the user's decimal separator); ok false for no number.
double LocaleNumber(const QString& text, bool* ok = nullptr);
/// The longest leading number with a period as decimal separator, whatever the locale;
/// 0 when the text starts with no number ("5abc" gives 5, "abc" 0).
double LeadingNumber(const QString& text);
/// A point size: the number rounded to a whole one, a half going to the even neighbour;
/// 0 for a text that is no number or too large.
float WholePointSize(const QString& text);

/// Copies the controls into the print values the dialog keeps between jobs, with no
/// checks. What is not copied stays as the previous gathering left it: a header or footer
/// text whose box is not checked, a caption kind or (single-image) picture size with no
/// option chosen.
void GatherPrintValues(const SingleSetupControls& controls, PrintValues& values);
void GatherPrintValues(const MultiSetupControls& controls, PrintValues& values);

/// The dialog's Show flags follow the gathered values until the next gathering.
void KeepShowFlags(SetupControls& controls, const PrintValues& values);

/// The first number box holding something the engine must not receive (no number, or out
/// of range), as a message for the user; empty when every box is fine.
QString RefusedNumber(const SingleSetupControls& controls);
QString RefusedNumber(const MultiSetupControls& controls);

} // namespace printing
