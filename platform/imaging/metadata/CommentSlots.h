#pragma once

#include <QMap>
#include <QString>

#include "platform/imaging/metadata/SlotNumbers.h"
#include "platform/imaging/metadata/SlotValue.h"

namespace platform::imaging {

/// Comment slots: the numbered metadata fields of an image file.
///   0 artist, 1 copyright, 2 date/time, 3 description (the keyword text), 4 host computer,
///   5 make, 6 model, 7 document name, 8 page name, 9 software: IFD0 tags for JPEG and TIFF;
///   PNG text chunks for 0, 1, 2, 3, 5, 9 and 175 title, 176 disclaimer, 177 warning,
///   178 comment; the GIF comment extension for 3.
///   10-20 DICOM patient/study/series elements (and 3: Image Comments).
///   21-40, 158-174 EXIF camera tags; 41-67 GPS tag (slot - 41).
/// The backing store is chosen by the file's content, never by its name.

/// The slot's value read from the file on disk, as text: empty when the file lacks the slot
/// or cannot be read. Never throws. Non-text kinds come as SlotValue::toText() gives them.
QString ReadComment(const QString& path, int page, int slot);

/// The slot's value read from the file on disk with its kind; Empty on any failure.
SlotValue ReadCommentValue(const QString& path, int page, int slot);

/// Every slot 0..178 the file holds, read in one pass (for panels that show many slots).
QMap<int, SlotValue> ReadAllComments(const QString& path, int page = 0);

/// Metadata-only update of text slots (an empty text removes the field): the pixel data is
/// not re-encoded; the file is rewritten through a temporary file and a rename. False with
/// a message when the file cannot be updated; the file is then untouched.
bool WriteCommentsInPlace(const QString& path, const QMap<int, QString>& values, QString* error = nullptr);

/// The same with typed values (numbers, bytes) for the EXIF slots.
bool WriteCommentValuesInPlace(const QString& path, const QMap<int, SlotValue>& values, QString* error = nullptr);

} // namespace platform::imaging
