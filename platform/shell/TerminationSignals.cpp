#include "platform/shell/TerminationSignals.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

int g_signalPipe[2] = {-1, -1};

// A dismissed loop that does not return within this (a handler that goes on working after
// its menu or dialog) does not keep the process from closing.
constexpr int kUnwindBoundMs = 3000;

void onSignal(int)
{
    const char byte = 1;
    // Only async-signal-safe work here: wake the window thread.
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &byte, 1);
}

// Dismisses each open pop-up menu and modal dialog or box, innermost first, as Esc or the
// close box would; true when there was any.
bool dismissOpenLoops()
{
    bool dismissed = false;
    for (int guard = 0; guard < 100; ++guard) {
        QPointer<QWidget> open = QApplication::activePopupWidget();
        if (!open)
            open = QApplication::activeModalWidget();
        if (!open)
            break;
        dismissed = true;
        if (auto* dialog = qobject_cast<QDialog*>(open.data()))
            dialog->reject();
        else
            open->close();
        if (open && open->isVisible())
            open->hide(); // a box that refuses to close without an answer
    }
    return dismissed;
}

// Closes the window once the loops dismissed have returned (the thread is back below the
// loop level the signal arrived in), or at once when there were none (nothing dismissed, or
// the signal came to the application's own loop, under no loop of theirs).
void closeWhenUnwound(QWidget* window)
{
    QThread* thread = QThread::currentThread();
    const int level = thread->loopLevel();
    if (!dismissOpenLoops() || level <= 1) {
        window->close();
        return;
    }
    auto* poll = new QTimer(window);
    const QDeadlineTimer bound(kUnwindBoundMs);
    QObject::connect(poll, &QTimer::timeout, window, [poll, window, thread, level, bound] {
        // A handler may open another box on its way back: dismissed in turn.
        const bool stillOpen = dismissOpenLoops();
        if ((stillOpen || thread->loopLevel() >= level) && !bound.hasExpired())
            return;
        poll->deleteLater();
        poll->stop();
        window->close();
    });
    poll->start(10);
}

} // namespace

void CloseOnTerminationSignal(QWidget* window)
{
    if (g_signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, window);
    QPointer<QWidget> target(window);
    QObject::connect(notifier, &QSocketNotifier::activated, window, [target]() {
        char byte;
        [[maybe_unused]] const ssize_t n = ::read(g_signalPipe[0], &byte, 1);
        if (target)
            closeWhenUnwound(target);
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        sigaction(sig, &action, nullptr);
}

} // namespace platform
