#pragma once

#include <QString>
#include <QStringList>

namespace testkit {

/// Every tag exiftool reads in a file, one "Group:Tag=value" line each (groups of family 1,
/// a repeated tag as "Group:CopyN:Tag"), sorted, so that a rewrite that stores the blocks in
/// another order compares equal. The file system's facts and exiftool's own are left out, and
/// so is every tag that matches one of `besides`: "Tag" or "Group:Tag", with * and ? as
/// wildcards. numeric: values as stored (-n) rather than as exiftool prints them.
/// Before and after a write, the lists are "every other tag is unchanged".
QStringList TagsBesides(const QString& path, const QStringList& besides = {}, bool numeric = false);

/// The tags ("Group:Tag") whose values differ between two readings, or that only one has.
QStringList ChangedTags(const QStringList& before, const QStringList& after);

} // namespace testkit
