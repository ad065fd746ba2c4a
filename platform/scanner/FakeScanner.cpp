/*
 * Serves preset source names and a preset page from memory, whichever source is selected.
 */
#include "platform/scanner/FakeScanner.h"

namespace platform::scanner {

bool FakeScanner::selectSource(const QString& name)
{
    if (!names.contains(name))
        return false;
    m_source = name;
    return true;
}

std::optional<QImage> FakeScanner::acquire(QString* error)
{
    // Counted before the page check, so failed attempts count too.
    ++acquireCalls;
    if (page.isNull()) {
        if (error)
            *error = QStringLiteral("no scanner");
        return std::nullopt;
    }
    return page;
}

} // namespace platform::scanner
