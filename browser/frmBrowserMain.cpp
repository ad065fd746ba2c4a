#include "browser/frmBrowserMain.h"

#include <QApplication>
#include <QCloseEvent>

#include "browser/BrowserGlobals.h"

namespace browser {

namespace {
// The designed client area: 11880 x 8010 twips at 15 twips per pixel.
constexpr int kDesignedWidth = 792;
constexpr int kDesignedHeight = 534;
} // namespace

frmBrowserMain::frmBrowserMain(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmBrowserMain"));
    resize(kDesignedWidth, kDesignedHeight);
}

void frmBrowserMain::Form_Load()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    InitGlobals();
    setWindowTitle(MainWindowCaption());
    show();
    QApplication::restoreOverrideCursor();
}

void frmBrowserMain::closeEvent(QCloseEvent* event)
{
    event->accept();
    // Closing the main window ends the process at once; other windows get no say.
    QCoreApplication::exit(0);
}

} // namespace browser
