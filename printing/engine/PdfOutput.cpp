/*
 * Writes a PDF through a temporary file and puts it in place only after its end has been checked.
 * A failed commit leaves its reason in m_error.
 */
#include "printing/engine/PdfOutput.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/imaging/DiskFull.h"

namespace printing {

namespace {

// The printer's writer does not report failed writes, so the reason is looked for where
// it mostly lies.
QString cutShortReason(const QString& target)
{
    const QString full = platform::imaging::DiskFullReason(QFileInfo(target).absolutePath());
    return full.isEmpty() ? QStringLiteral("the document was cut short while it was written") : full;
}

} // namespace

PdfOutput::PdfOutput(const QString& target)
    : m_target(target)
    , m_replace(target, platform::imaging::SafeReplace::Temporary::Named)
    , m_error(m_replace.error())
{
}

bool PdfOutput::commit()
{
    // Checked before the replace, so a document cut short is never committed over the target.
    if (!PdfWrittenWhole(tempPath())) {
        m_error = cutShortReason(m_target);
        return false;
    }
    if (m_replace.commit())
        return true;
    m_error = m_replace.error();
    return false;
}

bool PdfWrittenWhole(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 kTailBytes = 256;
    // Only the tail is searched: a 5000-byte file is read from 4744, a shorter one than 256 bytes
    // from 0.
    file.seek(qMax<qint64>(0, file.size() - kTailBytes));
    static const QRegularExpression trailer(QStringLiteral("startxref\\s+(\\d+)\\s+%%EOF\\s*$"));
    const QRegularExpressionMatch match = trailer.match(QString::fromLatin1(file.readAll()));
    if (!match.hasMatch())
        return false;
    const qint64 table = match.captured(1).toLongLong();
    // The offset must lie inside the file and point at a plain "xref" table. A number too large
    // for toLongLong becomes 0 and fails the first test.
    return table > 0 && table < file.size() && file.seek(table) && file.read(4) == "xref";
}

} // namespace printing
