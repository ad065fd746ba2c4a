/*
 * Keeps one scanner for the process and runs the choice of its source, with the dialog itself
 * passed in as a function.
 */
#include "browser/commands/ScannerSource.h"

#include "platform/scanner/ModuleScanner.h"
#include "platform/ui/MessageBoxes.h"

namespace browser::commands {

platform::scanner::Scanner& ProcessScanner()
{
    // Built on the first call, so a run that never asks for it creates none.
    static platform::scanner::ModuleScanner scanner;
    return scanner;
}

void SelectScannerSource(QWidget* parent, platform::scanner::Scanner& scanner, const QString& title,
                         const SourceChooser& choose)
{
    const QStringList sources = scanner.sources();
    if (sources.isEmpty()) {
        platform::messageBoxes().inform(parent, title, QStringLiteral("TWAIN Select Source Error"));
        return;
    }
    const QString chosen = choose(parent, sources, scanner.selectedSource());
    // An empty answer is a Cancel and ends without a message.
    if (!chosen.isEmpty() && !scanner.selectSource(chosen))
        platform::messageBoxes().inform(parent, title, QStringLiteral("TWAIN Select Source Error"));
}

} // namespace browser::commands
