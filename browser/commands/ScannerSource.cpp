#include "browser/commands/ScannerSource.h"

#include <QInputDialog>

#include "platform/scanner/SaneScanner.h"
#include "platform/ui/MessageBoxes.h"

namespace browser::commands {

platform::scanner::Scanner& ProcessScanner()
{
    static platform::scanner::SaneScanner scanner;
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
    if (!chosen.isEmpty() && !scanner.selectSource(chosen))
        platform::messageBoxes().inform(parent, title, QStringLiteral("TWAIN Select Source Error"));
}

QString ChooseSourceInDialog(QWidget* parent, const QStringList& sources, const QString& selected)
{
    bool ok = false;
    const int current = std::max(0, int(sources.indexOf(selected)));
    const QString chosen = QInputDialog::getItem(parent, QStringLiteral("Select Source"), QStringLiteral("Sources:"),
                                                 sources, current, false, &ok);
    return ok ? chosen : QString();
}

} // namespace browser::commands
