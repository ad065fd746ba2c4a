/*
 * Builds the frame both print setups share and takes each print or preview command through one
 * sequence in run. The derived window supplies the photo paths, decides whether a job may start
 * and gathers the values; this class guards against a running job, shows a refused number and
 * launches the job. The values live in m_values for the window's lifetime, so whatever a gathering
 * leaves untouched carries over to the next job.
 */
#include "printing/setup/PrintSetupWindow.h"

#include <QHBoxLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/settings/SettingsStore.h"
#include "platform/ui/MessageBoxes.h"
#include "printing/engine/PrinterSetup.h"
#include "printing/launchers/PrintCommands.h"
#include "printing/list/PrintList.h"

namespace printing {

PrintSetupWindow::PrintSetupWindow(const QString& title, PrintSetupServices services, bool headerHistories,
                                   const QStringList& headerLabels, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_services(std::move(services))
    , m_form(headerHistories, headerLabels)
{
    setWindowTitle(title);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    m_tabs = new QTabWidget(central);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    layout->addWidget(m_tabs);
    m_buttons = new QWidget(central);
    auto* row = new QHBoxLayout(m_buttons);
    row->addStretch();
    // A null command marks the button that closes the window; it is connected to QWidget::close
    // instead of a member of this class.
    const struct
    {
        const char* name;
        const char* caption;
        void (PrintSetupWindow::*command)();
    } buttons[] = {{"cmdPrintPreview", "P&rint Preview", &PrintSetupWindow::printPreview},
                   {"cmdPrint", "&Print", &PrintSetupWindow::print},
                   {"cmdOkay", "&Exit", nullptr}};
    for (const auto& b : buttons) {
        auto* button = new QPushButton(QString::fromLatin1(b.caption), m_buttons);
        button->setObjectName(QLatin1String(b.name));
        button->setAutoDefault(false);
        if (b.command)
            connect(button, &QPushButton::clicked, this, b.command);
        else
            connect(button, &QPushButton::clicked, this, &QWidget::close);
        row->addWidget(button);
    }
    layout->addWidget(m_buttons);
    setCentralWidget(central);
}

// The constructor does not call this; a derived window does so once its own commands exist, and a
// second call would add a second File menu. The menu does not take ownership of the actions in
// fileCommands, so the caller keeps them alive, whereas the print commands and Exit belong to the
// menu.
void PrintSetupWindow::buildFileMenu(const QList<QAction*>& fileCommands)
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    if (!fileCommands.isEmpty()) {
        file->addActions(fileCommands);
        file->addSeparator();
    }
    const struct
    {
        const char* name;
        const char* caption;
        void (PrintSetupWindow::*command)();
    } commands[] = {{"mnuPrint", "&Print", &PrintSetupWindow::print},
                    {"mnuPrintSetup", "P&rint Setup...", &PrintSetupWindow::printerSetup},
                    {"mnuPrintPreview", "Print Pre&view...", &PrintSetupWindow::printPreview}};
    for (const auto& c : commands) {
        QAction* action = file->addAction(QString::fromLatin1(c.caption), this, c.command);
        action->setObjectName(QLatin1String(c.name));
    }
    file->addSeparator();
    QAction* exit = file->addAction(QStringLiteral("&Exit"), this, &QWidget::close);
    exit->setObjectName(QStringLiteral("mnuExit"));
}

PrintList& PrintSetupWindow::printList() const
{
    return m_services.list ? *m_services.list : frmPrint::lstTiffs();
}

platform::SettingsStore& PrintSetupWindow::store() const
{
    return m_services.settings ? *m_services.settings
                               : platform::SettingsStore::forApplication(QStringLiteral("Lumora Explorer"));
}

void PrintSetupWindow::inform(const QString& text)
{
    // The setups' notices carry the program's title and no icon.
    platform::messageBoxes().inform(this, m_services.productName, text, platform::BoxIcon::None);
}

void PrintSetupWindow::print()
{
    run(false);
}

void PrintSetupWindow::printPreview()
{
    run(true);
}

void PrintSetupWindow::printerSetup()
{
    // The running job draws on this printer: its paper or file must not change under it.
    if (RefusedWhilePrinting())
        return;
    // The namespace qualifier is needed: inside this class a plain printerSetup() names this very
    // method, which returns nothing to call showSetup on.
    printing::printerSetup().showSetup(SystemPrinter(), this);
}

void PrintSetupWindow::run(bool preview)
{
    // Checked before setItems, which would otherwise replace the contents of the list a running
    // job was started with.
    if (RefusedWhilePrinting())
        return;
    printList().setItems(photosToPrint());
    // Asked after the list is filled, so an override can look at the paths about to be printed. It
    // shows its own message, while a refused number comes back as text and is shown here. Either
    // way the list keeps the new paths.
    if (!readyToPrint())
        return;
    const QString refusal = gatherPrintValues();
    if (!refusal.isEmpty()) {
        inform(refusal);
        return;
    }
    if (preview)
        RunPrintPreview(m_values, printList());
    else
        RunPrint(m_values, printList());
}

} // namespace printing
