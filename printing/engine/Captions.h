#pragma once

#include <QString>

namespace printing {

/// True when the upper-cased path holds ".TIF", ".PNG", ".JPG" or ".GIF" anywhere.
bool IsPrintableImage(const QString& path);

/// The value of the keyword in a printable photo's keyword text, matched without regard
/// to case; empty for other files and absent keywords.
QString ReadImageKeyword(const QString& path, const QString& keyword);

/// When the photo was taken (EXIF, formatted), else the file's own date in the general
/// date form.
QString DateCaption(const QString& path);

/// One caption line of a cell: the kind's text, or "" for kind 4, for kinds 0 to 2
/// whose flag is off, and for codes the table lacks.
QString CaptionText(float kind, const QString& text, bool on, const QString& path);

} // namespace printing
