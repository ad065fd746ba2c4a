#pragma once

#include <QString>

class QPrinter;
class QWidget;

namespace printing {

/// The system printer: one process-wide printer at the fixed 600 dpi the layout is made
/// for, on the default CUPS queue when there is one.
QPrinter& SystemPrinter();

/// What the engine asks of the machine's printing: whether a printer queue is there and
/// the printer set-up dialog. The process uses CUPS and Qt's print dialog; tests install
/// a ScriptedPrinterSetup.
class PrinterSetup
{
public:
    virtual ~PrinterSetup() = default;
    virtual bool hasPrinterQueue() const = 0;
    /// Shows the printer set-up dialog on the printer; false when the user cancelled.
    virtual bool showSetup(QPrinter& printer, QWidget* parent) = 0;
};

PrinterSetup& printerSetup();
/// Installs a replacement (nullptr restores the real one); the caller keeps it alive.
void installPrinterSetup(PrinterSetup* replacement);

/// For tests: no queue unless told, and every dialog answered at once. Installs itself
/// for its lifetime.
class ScriptedPrinterSetup : public PrinterSetup
{
public:
    ScriptedPrinterSetup();
    ~ScriptedPrinterSetup() override;
    bool hasPrinterQueue() const override { return queue; }
    bool showSetup(QPrinter& printer, QWidget* parent) override;

    bool queue = false;
    bool accept = false; ///< the answer of every dialog
    int shown = 0;       ///< dialogs shown so far
};

/// The printer set-up step of a printer job: the dialog, a cancel being no error.
void ShowPrinterSetup(QPrinter& printer);

} // namespace printing
