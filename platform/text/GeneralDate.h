#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace platform {

/// The "general date" form: the locale's short date, one blank, its long time
/// without a time-zone name. File dates in panels and lists use this one form.
QString formatGeneralDate(const QDateTime& when, const QLocale& locale = QLocale::system());

} // namespace platform
