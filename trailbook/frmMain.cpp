/*
 * Sets up the main window at 800 by 600, with an MDI area filling its centre.
 */
#include "trailbook/frmMain.h"

#include <QMdiArea>

namespace trailbook {

frmMain::frmMain(QWidget* parent)
    : QMainWindow(parent)
    , m_mdiArea(new QMdiArea(this))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Trailbook"));
    setCentralWidget(m_mdiArea);
    resize(800, 600);
}

} // namespace trailbook
