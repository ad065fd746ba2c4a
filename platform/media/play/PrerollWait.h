#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>

typedef struct _GstElement GstElement;
typedef struct _GstMessage GstMessage;

namespace platform::media {

/// Waits for a pipeline to reach its first frame where a caller must block until it has
/// (opening a file): in a local event loop, as a modal dialog waits, so the window repaints
/// and answers while the decoders a first open loads come in (most of a second in a cold
/// process). Input to the view is held meanwhile; the view's window closing or hiding, or
/// cancel(), ends the wait. The caller refuses re-entry while it waits.
class PrerollWait : public QObject
{
public:
    PrerollWait(GstElement* pipeline, QWidget* view);
    ~PrerollWait() override;

    /// Waits until the pipeline has prerolled, failed or posted an error, or `bound` has
    /// passed (true), or the wait was cancelled (false).
    bool run(std::chrono::milliseconds bound);
    void cancel();
    /// The error the pipeline posted while it was awaited (the caller's to unref), or null.
    GstMessage* takeError();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void check();

    GstElement* m_pipeline;
    QPointer<QWidget> m_view;
    QPointer<QWidget> m_window;
    QEventLoop m_loop;
    QTimer m_check;
    QElapsedTimer m_waited;
    std::chrono::milliseconds m_bound{0};
    GstMessage* m_error = nullptr;
    bool m_cancelled = false;
};

} // namespace platform::media
