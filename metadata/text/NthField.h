#pragma once

#include <QString>

namespace metadata {

/// What NthField answers for a field that does not exist. Callers compare against it;
/// converted to a number it reads as 0.
inline const QString kFieldNotFound = QStringLiteral("NOT FOUND");

/// Field n (from 0) of text split at delimiter, matched exactly and case-sensitively,
/// or kFieldNotFound. A negative n counts as 1. Each search for the next delimiter
/// starts one character after the previous find, and a field starts one character after
/// its delimiter's first character; with the one-character delimiters every caller
/// uses, that is simply the text between two delimiters.
QString NthField(const QString& text, int n, const QString& delimiter);

} // namespace metadata
