#pragma once

#include <QString>
#include <QStringList>

namespace media {

/// "Desc (*.a;*.b)|*.a;*.b|..." as Qt name filters ("Desc (*.a;*.b) (*.a *.b)"); empty
/// patterns (a trailing ";") are dropped.
QStringList NameFilters(const QString& filter);

/// The same filter in the form the suite's file dialogs take (platform/ui/FileDialogs.h):
/// the name filters joined by ";;".
QString DialogFilter(const QString& filter);

} // namespace media
