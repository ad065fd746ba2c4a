/*
 * Blocks the caller in a nested event loop while a 10 ms timer polls the pipeline's bus and state.
 * The running timer doubles as the sign that the wait is still open: check() and cancel() stop it
 * and quit the loop, and run() reads it before entering the loop. An error taken off the bus stays
 * here until takeError() or the destructor releases it.
 */
#include "platform/media/play/PrerollWait.h"

#include <QEvent>
#include <gst/gst.h>
#include <utility>

namespace platform::media {

namespace {

// Often enough that an open ends a moment after its first frame, rarely enough to cost nothing.
constexpr int kCheckMs = 10;

} // namespace

PrerollWait::PrerollWait(GstElement* pipeline, QWidget* view)
    : m_pipeline(GST_ELEMENT(gst_object_ref(pipeline)))
    , m_view(view)
    , m_window(view ? view->window() : nullptr)
{
    m_check.setInterval(kCheckMs);
    connect(&m_check, &QTimer::timeout, this, &PrerollWait::check);
}

PrerollWait::~PrerollWait()
{
    if (m_error)
        gst_message_unref(m_error);
    gst_object_unref(m_pipeline);
}

bool PrerollWait::run(std::chrono::milliseconds bound)
{
    m_bound = bound;
    m_waited.start();
    for (QWidget* watched : {m_view.data(), m_window.data()})
        if (watched)
            watched->installEventFilter(this);
    m_check.start();
    check();
    // The first check may already have ended the wait. A quit() before exec() has no effect, so
    // entering the loop then would block with no timer left to end it.
    if (!m_cancelled && m_check.isActive())
        m_loop.exec();
    m_check.stop();
    for (QWidget* watched : {m_view.data(), m_window.data()})
        if (watched)
            watched->removeEventFilter(this);
    return !m_cancelled;
}

void PrerollWait::cancel()
{
    m_cancelled = true;
    m_check.stop();
    m_loop.quit();
}

GstMessage* PrerollWait::takeError()
{
    return std::exchange(m_error, nullptr);
}

void PrerollWait::check()
{
    if (!m_check.isActive())
        return;
    // A demuxer may post its error while the change still reads as under way.
    GstBus* bus = gst_element_get_bus(m_pipeline);
    m_error = gst_bus_pop_filtered(bus, GST_MESSAGE_ERROR);
    gst_object_unref(bus);
    // The zero timeout makes this a poll. A failed state change counts as settled too, so true
    // from run() does not mean the pipeline prerolled.
    const bool settled = gst_element_get_state(m_pipeline, nullptr, nullptr, 0) != GST_STATE_CHANGE_ASYNC;
    if (settled || m_error || m_waited.elapsed() >= m_bound.count()) {
        m_check.stop();
        m_loop.quit();
    }
}

bool PrerollWait::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view.data() && event->isInputEvent())
        return true;
    // A spontaneous hide comes from the window system, as when minimising, and does not end the
    // wait.
    const bool gone = event->type() == QEvent::Close || (event->type() == QEvent::Hide && !event->spontaneous());
    if (watched == m_window.data() && gone)
        cancel();
    return false;
}

} // namespace platform::media
