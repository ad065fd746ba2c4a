#pragma once

#include <QSize>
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

/// The least size of pixels a photo's work needs, given the photo's size in its file; an
/// invalid size: the whole picture.
using SizeNeeded = std::function<QSize(QSize photo)>;

/// The steps one batch application adds to the loop. Each runs on the calling thread, in
/// set order; only the loading of the next photos runs beside them.
struct BatchSteps
{
    /// Photos passed over without a word (the run's skip rule); may be empty.
    std::function<bool(const QString& path)> skip;
    /// Before the photo is handed over: the run's "reading" line and its yield.
    std::function<void(int index, const QString& path)> started;
    /// The photo's work on its loaded image; false with a reason fails the photo.
    std::function<bool(const QString& path, platform::imaging::Image& image, QString* error)> process;
    /// After a failed photo.
    std::function<void(const QString& path, const QString& error)> failed;
    /// Asked between photos: true ends the run there.
    std::function<bool()> stopRequested;
    /// Asked on the calling thread as a photo's load is queued (the next photos' are queued
    /// before the current one is processed); may be empty, and so may what it gives: the photo is
    /// then decoded whole. Otherwise a JPEG is decoded at the smallest scale that still
    /// covers the size it gives (Image::loadAtLeast), and process must check that the
    /// pixels it gets are still enough for the work (Image::fileSize() against the pixels).
    std::function<SizeNeeded()> sizeNeeded;
};

/// Loads one photo as a batch run does: the pixel limit first, then the file with its
/// metadata, whole unless needed gives a size a JPEG can be decoded smaller for. False with
/// the reason when it cannot be used. With buffers, a JPEG is decoded into memory from
/// there (DecodeBuffers); its file is read through its mapping, never copied whole.
bool LoadBatchPhoto(const QString& path, platform::imaging::Image& image, QString* error, const SizeNeeded& needed = {},
                    platform::imaging::DecodeBuffers* buffers = nullptr);

/// One loop for every batch application: each photo in its own failure trap, so one bad
/// file never stops the others. With overlap, the next two photos are decoded on two threads
/// made for the run while the current one is worked on, so at most three photos are in
/// memory (the second ahead only while the first takes less than a bound); without it each photo is decoded on the
/// calling thread when its turn comes. Every step the application gives still runs in set order on the calling thread,
/// and no decode of the run goes on after it returns.
BatchReport RunBatch(const QStringList& paths, const BatchSteps& steps, bool overlap = true);

} // namespace photoapps
