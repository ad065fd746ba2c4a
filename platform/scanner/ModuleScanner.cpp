/*
 * Forwards each scanner call to an object made by a separately loaded module. The private sane()
 * makes that object on demand and keeps it in m_sane, so a source selected earlier is still
 * selected at the next acquire().
 */
#include "platform/scanner/ModuleScanner.h"

#include "platform/component/ProgramModule.h"

namespace platform::scanner {

ModuleScanner::ModuleScanner() = default;
ModuleScanner::~ModuleScanner() = default;

Scanner* ModuleScanner::sane(QString* reason)
{
    // After a failure m_sane stays null, so the next call tries to load again.
    if (!m_sane)
        m_sane = component::MakeFromModule<Scanner>(QStringLiteral("LumoraSane"), kCreateScanner,
                                                    QStringLiteral("SANE could not start: %1"), reason);
    return m_sane.get();
}

QStringList ModuleScanner::sources()
{
    Scanner* scanner = sane();
    return scanner ? scanner->sources() : QStringList();
}

bool ModuleScanner::selectSource(const QString& name)
{
    Scanner* scanner = sane();
    return scanner && scanner->selectSource(name);
}

QString ModuleScanner::selectedSource() const
{
    // Does not load the module: without it no selection can have succeeded.
    return m_sane ? m_sane->selectedSource() : QString();
}

std::optional<QImage> ModuleScanner::acquire(QString* error)
{
    QString reason;
    Scanner* scanner = sane(&reason);
    if (!scanner) {
        if (error)
            *error = reason;
        return std::nullopt;
    }
    return scanner->acquire(error);
}

} // namespace platform::scanner
