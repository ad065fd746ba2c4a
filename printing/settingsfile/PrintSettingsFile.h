#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

#include "printing/setup/SetupControls.h"

namespace printing {

/// The Print Settings File (".ly2"): the multi-image setup's choices on 66 fixed lines,
/// then, when line 66 reads "True", the paths to print, one a line. Written in UTF-8 with
/// CR LF; read as UTF-8, or Windows-1252 when the bytes are not valid UTF-8.

inline constexpr int kSettingsLines = 66;

/// The lines for the controls: 66, then the paths when withFiles. Paths that hold a line
/// break cannot be kept one a line and go to *skipped instead.
QStringList PrintSettingsLines(const MultiSetupControls& controls, bool withFiles, const QStringList& paths,
                               QStringList* skipped = nullptr);

/// The file's bytes: every line UTF-8 and ended by CR LF.
QByteArray EncodePrintSettingsFile(const QStringList& lines);

/// The file's lines. A line ends at a CR with or without a following LF, and also at a LF
/// alone (files from Linux editors); the end of the file ends the last line.
QStringList DecodePrintSettingsFile(const QByteArray& bytes);

/// What reading a file did to the controls.
struct PrintSettingsReading
{
    int appliedLines = 0;     ///< of lines 1 to 66, applied in order before any failure
    bool pathsFollow = false; ///< line 66 read and not exactly "False"
    QStringList albumPaths;   ///< when pathsFollow: the following lines that name files
    QString failure;          ///< why reading stopped early; empty when the file was whole
};

/// Applies lines to the controls as a reading does: line by line, each at once, stopping
/// at the first line that cannot be used (what was applied stays).
PrintSettingsReading ApplyPrintSettingsLines(MultiSetupControls& controls, const QStringList& lines,
                                             const std::function<bool(const QString&)>& fileExists);

/// Reads the file at path into the controls (a file too large or unreadable fails at line 1).
PrintSettingsReading ReadPrintSettingsFile(const QString& path, MultiSetupControls& controls,
                                           const std::function<bool(const QString&)>& fileExists);

/// Writes the file through a temporary file and a rename: a failed write leaves an
/// existing file whole. False with *error set when the file could not be written or a
/// setting holds a line break; *skipped receives the paths left out.
bool WritePrintSettingsFile(const QString& path, const MultiSetupControls& controls, bool withFiles,
                            const QStringList& paths, QString* error, QStringList* skipped = nullptr);

} // namespace printing
