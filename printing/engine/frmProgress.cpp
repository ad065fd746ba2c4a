/*
 * Builds a small top-level window, a label over a bar, and turns Esc into a signal; stopping the
 * job is left to whoever is connected.
 */
#include "printing/engine/frmProgress.h"

#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace printing {

frmProgress::frmProgress(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_label(new QLabel(QStringLiteral("Preparing images..."), this))
    , m_bar(new QProgressBar(this))
{
    setObjectName(QStringLiteral("frmProgress"));
    // Closing deletes the object, so a plain pointer to it then dangles.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Progress"));
    m_bar->setObjectName(QStringLiteral("ProgressBar1"));
    // With both ends 0 Qt shows a busy bar.
    m_bar->setRange(0, 0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_bar);
    resize(360, 90);
}

void frmProgress::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        emit stopRequested();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace printing
