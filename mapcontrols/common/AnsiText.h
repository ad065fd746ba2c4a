#pragma once

#include <QByteArray>
#include <QString>

/// Texts inside the controls are in the ANSI code page, Windows-1252; they cross the
/// controls' interfaces as Unicode.
namespace mapcontrols::ansi {

/// Unicode to 1252: composite characters composed first (NFC); with dropMarks, combining
/// marks left after that are dropped; a character 1252 lacks becomes "?".
QByteArray FromUnicode(const QString& text, bool dropMarks = false);
/// 1252 to Unicode, up to the first NUL. Every byte converts.
QString ToUnicode(const QByteArray& bytes);
/// The 1252 upper-case of the system's character functions: a-z, the accented small
/// letters, š, œ, ž and ÿ; ß and µ stay.
char ToUpper(char c);
QByteArray ToUpper(const QByteArray& bytes);

} // namespace mapcontrols::ansi
