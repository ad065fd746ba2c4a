#pragma once

#include <QString>

#include "platform/imaging/SafeReplace.h"

namespace printing {

/// The PDF file a printer job writes. The printer writes a temporary file beside it, which
/// takes the file's place only once the document in it is whole: a job cut short by the
/// program's end, or a disk that filled up, leaves the file as it was and no temporary.
class PdfOutput
{
public:
    explicit PdfOutput(const QString& target);

    bool isValid() const { return m_replace.isValid(); }
    const QString& target() const { return m_target; }
    /// Where the printer writes.
    const QString& tempPath() const { return m_replace.tempPath(); }
    const QString& error() const { return m_error; }

    /// Puts the document the printer has closed in the file's place when it was written to
    /// its end; false, with the reason in error(), when it was not or cannot be put there.
    /// The temporary goes with this object unless committed.
    bool commit();

private:
    QString m_target;
    platform::imaging::SafeReplace m_replace;
    QString m_error;
};

/// Whether the PDF at path was written to its end: it ends with its trailer, and the
/// cross-reference table is at the place the trailer gives. A write lost on the way (a
/// full disk) leaves the file short of the trailer or the table short of its place.
bool PdfWrittenWhole(const QString& path);

} // namespace printing
