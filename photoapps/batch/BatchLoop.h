#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "platform/imaging/Image.h"

namespace photoapps {

/// What a batch run did: every photo of the set is processed, skipped or failed.
struct BatchReport
{
    int processed = 0;
    QStringList skipped; ///< passed over on purpose (album files)
    QStringList failed;  ///< with the reason at the same position in reasons
    QStringList reasons;
    bool stopped = false; ///< the user ended the run between photos
};

/// The steps one batch application adds to the loop. Each runs on the calling thread, in
/// set order; only the loading of the next photo runs beside them.
struct BatchSteps
{
    /// Photos passed over without a word (the run's skip rule); may be empty.
    std::function<bool(const QString& path)> skip;
    /// Before the photo is handed over: the run's "reading" line and its yield.
    std::function<void(int index, const QString& path)> started;
    /// The photo's work on its loaded image; false with a reason fails the photo.
    std::function<bool(const QString& path, platform::imaging::Image& image, QString* why)> process;
    /// After a failed photo.
    std::function<void(const QString& path, const QString& why)> failed;
    /// Asked between photos: true ends the run there.
    std::function<bool()> stopRequested;
};

/// Loads one photo as a batch run does: the pixel limit first, then the whole file with
/// its metadata. False with the reason when it cannot be used.
bool LoadBatchPhoto(const QString& path, platform::imaging::Image& image, QString* why);

/// One loop for every batch application: each photo in its own failure trap, so one bad
/// file never stops the others. With overlap, the next photo is decoded on a worker thread
/// while the current one is worked on, so at most two photos are in memory; every step the
/// application gives still runs in set order on the calling thread.
BatchReport RunBatch(const QStringList& paths, const BatchSteps& steps, bool overlap = true);

} // namespace photoapps
