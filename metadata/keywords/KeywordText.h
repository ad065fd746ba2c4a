#pragma once

#include <QString>

namespace metadata {

/// The keyword text kept in an image's description (comment slot 3): lines of
/// keyword "=" value joined by CR LF. A keyword is the text before a line's first "=",
/// its value the rest cut before the first CR, both without surrounding blanks (spaces
/// only). Keywords compare without regard to case unless an exact compare is asked for;
/// the first matching line wins, and an absent keyword reads as the empty text.
///
/// These are plain text operations; reading and writing the slot is the caller's work.

/// The value of the first line whose keyword matches, or the empty text.
QString GetKeywordValue(const QString& keyword, const QString& text, bool exact = false);

/// The text with the keyword's first line set to value, or with a new line
/// keyword "=" value CR LF appended. A value equal to the old one in another letter
/// case leaves the text unchanged; the rest of the text is kept character for character.
QString SetKeywordValue(const QString& keyword, const QString& value, const QString& text);

/// Drops trailing NULs, gives every lone LF a CR and ends the text with CR LF.
/// Changes the caller's text and returns the result too.
QString NormalizeKeywordText(QString& text);

} // namespace metadata
