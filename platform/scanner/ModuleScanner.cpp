#include "platform/scanner/ModuleScanner.h"

#include "platform/component/ProgramModule.h"

namespace platform::scanner {

ModuleScanner::ModuleScanner() = default;
ModuleScanner::~ModuleScanner() = default;

Scanner* ModuleScanner::sane(QString* reason)
{
    if (!m_sane) {
        using Make = Scanner* (*)();
        QString why;
        const auto make
            = reinterpret_cast<Make>(component::ModuleFunction(QStringLiteral("LumoraSane"), kCreateScanner, &why));
        if (!make) {
            if (reason)
                *reason = QStringLiteral("SANE could not start: %1").arg(why);
            return nullptr;
        }
        m_sane.reset(make());
    }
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
