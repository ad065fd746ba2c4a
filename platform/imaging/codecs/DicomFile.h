#pragma once

#include <QImage>
#include <QMap>
#include <QString>
#include <optional>

#include "platform/imaging/PixelBudget.h"
#include "platform/imaging/headers/ImageInfo.h"
#include "platform/imaging/metadata/SlotValue.h"

namespace platform::imaging {

/// DICOM files through DCMTK: header facts, the text values 10-20 (and 3, Image Comments),
/// and the first frame's pixels. Elements are read with their multi-value separators kept.
std::optional<ImageInfo> ReadDicomInfo(const QString& path);
QMap<int, SlotValue> ReadDicomSlots(const QString& path);
/// One frame's pixels (window from the frame's own minimum and maximum); null with a
/// message when the header's size passes kMaxImagePixels or the data does not decode.
QImage DecodeDicom(const QString& path, int frame, QString* error = nullptr);
/// The first frame for a thumbnail: over budget, before anything is decoded, when DCMTK's
/// copies of the frame would pass kThumbnailDecodeBudget (it has no reduced decode).
BudgetedDecode DecodeDicomThumbnail(const QString& path);
/// Rewrites source to dest with Image Comments (slot 3) set, or removed for an empty text;
/// the pixel data and every other element are written back as they were.
bool WriteDicomComment(const QString& source, const QString& dest, const QString& comment, QString* error);

} // namespace platform::imaging
