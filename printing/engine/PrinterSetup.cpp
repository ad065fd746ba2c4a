#include "printing/engine/PrinterSetup.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace printing {

namespace {

class CupsPrinterSetup : public PrinterSetup
{
public:
    bool hasPrinterQueue() const override { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

    bool showSetup(QPrinter& printer, QWidget* parent) override
    {
        QPrintDialog dialog(&printer, parent);
        dialog.setWindowTitle(QStringLiteral("Print Setup"));
        return dialog.exec() == QDialog::Accepted;
    }
};

PrinterSetup* installed = nullptr;

} // namespace

QPrinter& SystemPrinter()
{
    static QPrinter* printer = [] {
        auto* p = new QPrinter(QPrinter::HighResolution);
        // One resolution for every printer: the layout's fixed pixel distances (50, 100)
        // then mean the same on paper everywhere, and no page side nears 16-bit limits.
        p->setResolution(600);
        return p;
    }();
    return *printer;
}

PrinterSetup& printerSetup()
{
    static CupsPrinterSetup real;
    return installed ? *installed : real;
}

void installPrinterSetup(PrinterSetup* replacement)
{
    installed = replacement;
}

ScriptedPrinterSetup::ScriptedPrinterSetup()
{
    installPrinterSetup(this);
}

ScriptedPrinterSetup::~ScriptedPrinterSetup()
{
    if (installed == this)
        installPrinterSetup(nullptr);
}

bool ScriptedPrinterSetup::showSetup(QPrinter&, QWidget*)
{
    ++shown;
    return accept;
}

void ShowPrinterSetup(QPrinter& printer)
{
    // A cancelled dialog is no error: the job goes on with the printer as it was.
    printerSetup().showSetup(printer, nullptr);
}

} // namespace printing
