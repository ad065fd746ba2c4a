/*
 * Turns the setup controls into lines and bytes and back. Writing goes through PrintSettingsLines
 * and EncodePrintSettingsFile to an atomic write; reading goes through ReadUserFile and
 * DecodePrintSettingsFile to ApplyPrintSettingsLines. Both directions walk the same
 * SettingsFileLineTable, so a setting's place in that table is its place in the file.
 */
#include "printing/settingsfile/PrintSettingsFile.h"

#include "platform/settings/AtomicWrite.h"
#include "platform/settings/UserFileRead.h"
#include "platform/text/StoredText.h"
#include "printing/settingsfile/SettingsFileLines.h"

namespace printing {

namespace {

// No control holds more; a longer line is no setting of ours.
constexpr int kLongestLine = 32767;
// Far beyond any file of settings and paths a user keeps.
constexpr qint64 kLargestFile = 256LL * 1024 * 1024;

// A break inside a value would split it in two on reading and shift the lines after it.
bool holdsLineBreak(const QString& text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

} // namespace

QStringList PrintSettingsLines(const MultiSetupControls& controls, bool withFiles, const QStringList& paths,
                               QStringList* skipped)
{
    QStringList lines;
    for (const SettingsFileLine& line : SettingsFileLineTable())
        lines << line.write(controls);
    lines << SettingsFileLine::truth(withFiles);
    if (!withFiles)
        return lines;
    for (const QString& path : paths) {
        if (!holdsLineBreak(path))
            lines << path;
        else if (skipped)
            *skipped << path;
    }
    return lines;
}

QByteArray EncodePrintSettingsFile(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

// Empty lines are kept, because settings are found by line number: "a", CR LF, "b", LF, LF, "c"
// gives "a", "b", an empty line and "c".
QStringList DecodePrintSettingsFile(const QByteArray& bytes)
{
    const QString text = platform::DecodeStoredText(bytes);
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines << text.mid(start, i - start);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // Text after the last break is a line too, while a file that ends in a break gets no extra
    // empty line.
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

PrintSettingsReading ApplyPrintSettingsLines(MultiSetupControls& controls, const QStringList& lines,
                                             const std::function<bool(const QString&)>& fileExists)
{
    PrintSettingsReading reading;
    const std::vector<SettingsFileLine>& table = SettingsFileLineTable();
    for (int n = 0; n < kSettingsLines; ++n) {
        if (n >= lines.size()) {
            reading.failure = QStringLiteral("The file ends at line %1 of %2.").arg(lines.size()).arg(kSettingsLines);
            return reading;
        }
        if (lines[n].size() > kLongestLine) {
            reading.failure = QStringLiteral("Line %1 is too long.").arg(n + 1);
            return reading;
        }
        // The table has no entry for the last line, so the loop must leave before indexing it; the
        // length check above still covers that line.
        if (n + 1 == kSettingsLines)
            break;
        const QString problem = table[size_t(n)].read(controls, lines[n]);
        if (!problem.isEmpty()) {
            reading.failure = QStringLiteral("Line %1 %2.").arg(n + 1).arg(problem);
            return reading;
        }
        reading.appliedLines = n + 1;
    }
    reading.appliedLines = kSettingsLines;
    // Any other text, even "false" in lower case, means that paths follow.
    if (lines[kSettingsLines - 1] == QLatin1String("False"))
        return reading;
    reading.pathsFollow = true;
    // fileExists must be callable here. Lines it rejects are dropped without a failure, and
    // duplicates stay.
    for (int n = kSettingsLines; n < lines.size(); ++n)
        if (fileExists(lines[n]))
            reading.albumPaths << lines[n];
    return reading;
}

PrintSettingsReading ReadPrintSettingsFile(const QString& path, MultiSetupControls& controls,
                                           const std::function<bool(const QString&)>& fileExists)
{
    using Outcome = platform::UserFileRead::Outcome;
    const platform::UserFileRead file = platform::ReadUserFile(path, kLargestFile, kLargestFile);
    PrintSettingsReading failed;
    // The controls are touched only once the file has been read, so the failures below leave them
    // unchanged.
    if (file.outcome == Outcome::Read)
        return ApplyPrintSettingsLines(controls, DecodePrintSettingsFile(file.bytes), fileExists);
    if (file.outcome == Outcome::NotRegular)
        failed.failure = QStringLiteral("It is not a regular file (%1).").arg(file.error);
    else if (file.outcome == Outcome::TooLarge)
        failed.failure = QStringLiteral("The file is too large to be a print settings file.");
    else
        failed.failure = file.error;
    return failed;
}

bool WritePrintSettingsFile(const QString& path, const MultiSetupControls& controls, bool withFiles,
                            const QStringList& paths, QString* error, QStringList* skipped)
{
    const QStringList lines = PrintSettingsLines(controls, withFiles, paths, skipped);
    // Paths with breaks are already left out, so only the 66 setting lines need this check. It
    // runs before anything is written, though skipped may be filled by then.
    for (int n = 0; n < kSettingsLines; ++n)
        if (holdsLineBreak(lines[n])) {
            if (error)
                *error = QStringLiteral("The setting of line %1 holds a line break.").arg(n + 1);
            return false;
        }
    return platform::WriteFileAtomically(path, EncodePrintSettingsFile(lines), error);
}

} // namespace printing
