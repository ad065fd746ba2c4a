#include "mapcontrols/common/MemberWait.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace mapcontrols {

namespace {

// Sees every event while the wait lasts: an Esc on a widget within the scope, or the scope
// going away from the screen, cancels the job.
class CancelWatch : public QObject
{
public:
    CancelWatch(platform::jobs::JobRunner& runner, QWidget* scope)
        : m_runner(runner)
        , m_scope(scope)
    {
    }
    bool byUser() const { return m_byUser; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_scope || m_byUser)
            return false;
        const QEvent::Type type = event->type();
        if ((type == QEvent::Hide || type == QEvent::Close) && watched == m_scope) {
            cancel();
        } else if (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape
                   && within(watched)) {
            cancel();
            return true;
        }
        return false;
    }

private:
    bool within(QObject* object) const
    {
        auto* widget = qobject_cast<QWidget*>(object);
        return widget && (widget == m_scope || m_scope->isAncestorOf(widget));
    }
    void cancel()
    {
        m_byUser = true;
        m_runner.cancel();
    }

    platform::jobs::JobRunner& m_runner;
    QPointer<QWidget> m_scope;
    bool m_byUser = false;
};

// The window the user is in when a wait starts without a scope. The active window can be
// one just hidden (a dialog whose answer started the member, before the desktop has moved
// the focus back): its owner's window, where Esc will be pressed, stands for it.
QWidget* shownActiveWindow()
{
    QWidget* window = QApplication::activeWindow();
    while (window && !window->isVisible())
        window = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    return window;
}

} // namespace

WaitEnd WaitForMember(platform::jobs::JobRunner& runner, QWidget* scope)
{
    if (!scope && qobject_cast<QApplication*>(QCoreApplication::instance()))
        scope = shownActiveWindow();
    CancelWatch watch(runner, scope);
    QCoreApplication::instance()->installEventFilter(&watch);
    const bool done = runner.waitUntilDone();
    QCoreApplication::instance()->removeEventFilter(&watch);
    if (done)
        return WaitEnd::Done;
    // The loop can also end without an outcome (the application quitting): nothing of the
    // job may reach the member after it has returned.
    runner.cancel();
    return watch.byUser() ? WaitEnd::CancelledByUser : WaitEnd::Abandoned;
}

} // namespace mapcontrols
