#pragma once

#include <QImage>
#include <QString>
#include <QtGlobal>

namespace platform::imaging {

/// The most pixels one decoded image may hold: 16384 x 16384, 1 GiB at four bytes a
/// pixel. Every full decode (viewer, batch, print) and every operation that makes a new
/// image checks against it, so a file that merely claims a vast size is refused before
/// anything is allocated.
inline constexpr qint64 kMaxImagePixels = qint64(1) << 28;

/// The largest file a picture is read from as one block of bytes: the largest picture at
/// eight bytes a pixel (16-bit RGBA, uncompressed), 2 GiB. A file past it holds far more
/// than one picture's data (a picture padded by a failed copy, a disk image by a picture's
/// name) and is refused before it is read.
inline constexpr qint64 kMaxImageFileBytes = kMaxImagePixels * 8;

/// What one thumbnail decode may allocate (a listing runs one per worker): past it the
/// file is treated as unreadable instead of being decoded.
inline constexpr qint64 kThumbnailDecodeBudget = qint64(256) << 20;

/// A decode made within the thumbnail budget: a null image with overBudget set when the
/// file would need more (the listing shows it as unreadable), else with a message when the
/// data is damaged.
struct BudgetedDecode
{
    QImage image;
    bool overBudget = false;
    QString error;
};

/// True when a width x height image is within maxPixels (at most kMaxImagePixels);
/// otherwise false with a message that names the size (both must be positive).
bool CheckPixelBudget(qint64 width, qint64 height, QString* error = nullptr, qint64 maxPixels = kMaxImagePixels);

/// True when a file of fileSize bytes is within kMaxImageFileBytes; otherwise false with a
/// message that says the file is too large (its name is the caller's to add).
bool CheckImageFileSize(qint64 fileSize, QString* error = nullptr);

/// CheckPixelBudget on the size the file's headers give, read without decoding. A file whose
/// headers cannot be read passes: its decoder then says what is wrong with it.
bool CheckFilePixelBudget(const QString& path, QString* error = nullptr);

} // namespace platform::imaging
