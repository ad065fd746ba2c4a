#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace platform {

/// The "general date" form: the locale's short date, one blank, its long time
/// without a time-zone name. File dates in panels and lists use this one form.
QString FormatGeneralDate(const QDateTime& when, const QLocale& locale = QLocale::system());

/// Makes the C library read the system's time zone once for the run. Without TZ set it looks
/// at /etc/localtime on disk at every conversion to local time (a stat each, to notice a
/// changed zone), and file dates are converted by the thousand: a folder tree's model
/// compares each entry's date twice whenever it reads a folder again, on the window's thread.
/// A TZ already set is kept. Call it first thing in main, before any thread starts.
void PinLocalTimeZone();

} // namespace platform
