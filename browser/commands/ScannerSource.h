#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace platform::scanner {
class Scanner;
}

namespace browser::commands {

/// Asks the user for one of the sources (the selected one first); empty on Cancel.
using SourceChooser = std::function<QString(QWidget* parent, const QStringList& sources, const QString& selected)>;

/// The process's one scanner, shared by the source choice and the viewer's Acquire.
platform::scanner::Scanner& ProcessScanner();

/// File > Import > TWAIN > "Select TWAIN Source": the sources present now to choose from;
/// "TWAIN Select Source Error" when there is none or the choice cannot be made.
void SelectScannerSource(QWidget* parent, platform::scanner::Scanner& scanner, const QString& title,
                         const SourceChooser& choose);

} // namespace browser::commands
