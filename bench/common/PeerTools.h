#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace bench {

/// Runs program with fixed arguments over files in `processes` processes at once (xargs -P),
/// the files shared out evenly, started in workingDirectory when one is given; extra is added
/// to each process's environment. The wall time in ms, or -1 when the tool is missing or fails.
double RunInParallel(const QString& program, const QStringList& fixed, const QStringList& files, int processes,
                     const QProcessEnvironment& extra = {}, const QString& workingDirectory = {});

/// vipsthumbnail over files into outFolder, at cell x cell, in `processes` processes of one
/// libvips thread each, so that both sides of a comparison use the same number of threads.
double RunVipsThumbnail(const QStringList& files, int cell, const QString& outFolder, int processes);

/// One line of a comparison: both times, per file, and reference / ours (above 1: ours is
/// faster).
void PrintPairing(const QString& what, double oursMs, const QString& reference, double referenceMs, int files);

} // namespace bench
