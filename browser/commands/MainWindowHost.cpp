#include "browser/commands/MainWindowHost.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QProgressBar>
#include <utility>

#include "browser/commands/CommandWindow.h"
#include "browser/commands/ViewItems.h"

namespace browser::commands {

// Latches an Esc meant for the running operation: one that reaches a control of the main
// window, whose progress bar shows the operation. An Esc in another window (Find Files, the
// album), in a menu or a box over the main window, or in another program is meant for that
// one, and the operation goes on.
class OperationEscape : public QObject
{
public:
    explicit OperationEscape(QWidget* window)
        : m_window(window)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    bool take() { return std::exchange(m_pressed, false); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            const auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->window() == m_window)
                m_pressed = true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* const m_window;
    bool m_pressed = false;
};

MainWindowHost::MainWindowHost(CommandWindow& main)
    : m_main(main)
{
}

MainWindowHost::~MainWindowHost() = default;

QWidget* MainWindowHost::window()
{
    return m_main.dialogParent();
}

QObject* MainWindowHost::context()
{
    return m_main.dialogParent();
}

bool MainWindowHost::stopRequested()
{
    return m_escape && m_escape->take();
}

// The view's own items, never the listed files paired with them by position: after the
// album is tiled while the list view is in use, the two disagree in files and in number.
QList<ListedFile> MainWindowHost::listedFiles() const
{
    return ViewItems(m_main);
}

// An operation starts with its progress bar: an Esc pressed before it is not a stop.
void MainWindowHost::showProgress(int maximum)
{
    m_escape = std::make_unique<OperationEscape>(m_main.dialogParent());
    m_main.progressBar()->setRange(0, maximum);
    m_main.showProgress(true);
}

void MainWindowHost::setProgress(int value)
{
    m_main.progressBar()->setValue(value);
}

void MainWindowHost::hideProgress()
{
    m_escape.reset();
    m_main.showProgress(false);
}

void MainWindowHost::refreshFiles()
{
    m_main.RefreshFiles();
}

void MainWindowHost::fileRenamed(const QString& oldPath, const QString& newPath)
{
    m_main.fileRenamed(oldPath, newPath);
}

} // namespace browser::commands
