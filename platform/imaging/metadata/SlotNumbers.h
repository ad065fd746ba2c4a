#pragma once

namespace platform::imaging {

/// Names for the comment slots whose meaning callers rely on. The full numbering is
/// described in CommentSlots.h; tag tables that walk many slots keep their numbers as data.

/// The image description: the file's keyword text (lines of keyword "=" value). Read and
/// write it through metadata/keywords/KeywordTextFile.h, never by number.
inline constexpr int kDescriptionSlot = 3;

/// The first and last DICOM patient, study and series elements.
inline constexpr int kFirstDicomSlot = 10;
inline constexpr int kLastDicomSlot = 20;

/// The EXIF version ("0220" and the like): its presence makes a JPEG an EXIF file.
inline constexpr int kExifVersionSlot = 21;

/// The moment the photo was taken (EXIF DateTimeOriginal, "YYYY:MM:DD HH:MM:SS").
inline constexpr int kDateTakenSlot = 22;

/// The EXIF user comment, stored with an 8-byte character-code mark in front.
inline constexpr int kUserCommentSlot = 37;

/// The GPS tags 0 to 26 are slots 41 to 67.
inline constexpr int kFirstGpsSlot = 41;
inline constexpr int kLastGpsSlot = 67;

/// The PNG-only text chunks.
inline constexpr int kPngTitleSlot = 175;
inline constexpr int kPngDisclaimerSlot = 176;
inline constexpr int kPngWarningSlot = 177;
inline constexpr int kPngCommentSlot = 178;

/// The highest slot number the carry-over of a save copies (0 to this).
inline constexpr int kLastCarriedSlot = 178;

} // namespace platform::imaging
