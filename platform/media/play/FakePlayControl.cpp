/*
 * Stands in for a real player by keeping values in plain members and playing nothing. Commands go
 * through record() first, which logs them and may raise, and only then change a value or the
 * state. A command made to fail is therefore logged but leaves everything else as it was.
 */
#include "platform/media/play/FakePlayControl.h"

#include "platform/media/common/MediaError.h"

namespace platform::media {

FakePlayControl::FakePlayControl(QObject* parent)
    : PlayControl(parent)
    , m_surface(new VideoSurface)
{
    // Keys and clicks on the surface come out as the control's own signals.
    connect(m_surface, &VideoSurface::keyDown, this, &PlayControl::keyDown);
    connect(m_surface, &VideoSurface::mouseDown, this, &PlayControl::mouseDown);
}

FakePlayControl::~FakePlayControl()
{
    // A surface placed in a window belongs to its parent, which deletes it.
    if (!m_surface->parent())
        delete m_surface;
}

void FakePlayControl::record(const QString& call)
{
    calls << call;
    // The operation is the text before the first space, so "volume -600" fails when `failing` is
    // "volume".
    const QString name = call.section(QLatin1Char(' '), 0, 0);
    if (!failing.isEmpty() && name == failing)
        throw MediaError(failNumber, failText);
}

// Logs nothing, and raises the event even when the new state equals the old.
void FakePlayControl::enterState(int newState)
{
    const int old = state;
    state = newState;
    emit stateChanged(old, newState);
}

void FakePlayControl::setSourceFile(const QString& path)
{
    record(QStringLiteral("source ") + path);
    source = path;
    enterState(kStateStopped);
}

void FakePlayControl::run()
{
    record(QStringLiteral("run"));
    enterState(kStateRunning);
}

void FakePlayControl::pause()
{
    record(QStringLiteral("pause"));
    enterState(kStatePaused);
}

void FakePlayControl::stop()
{
    record(QStringLiteral("stop"));
    // Without a source the call is logged but no state event follows.
    if (state != kStateNone)
        enterState(kStateStopped);
}

void FakePlayControl::setVolume(int value)
{
    record(QStringLiteral("volume %1").arg(value));
    volumeValue = value;
}

void FakePlayControl::setBalance(int value)
{
    record(QStringLiteral("balance %1").arg(value));
    balanceValue = value;
}

void FakePlayControl::setMute(bool value)
{
    record(QStringLiteral("mute %1").arg(value ? 1 : 0));
    muted = value;
}

void FakePlayControl::setTrackingPosition(int value)
{
    record(QStringLiteral("tracking %1").arg(value));
    tracking = value;
}

void FakePlayControl::setRepeat(int setting)
{
    record(QStringLiteral("repeat %1").arg(setting));
    repeatSetting = setting;
}

void FakePlayControl::setAutoStart(int setting)
{
    record(QStringLiteral("autostart %1").arg(setting));
    autoStart = setting;
}

double FakePlayControl::videoWidth() const
{
    // Reads are not logged; they fail by this flag and not by `failing`.
    if (videoReadFails)
        throw MediaError(errors::kNotAvailable, QStringLiteral("no video"));
    return video.width();
}

double FakePlayControl::videoHeight() const
{
    if (videoReadFails)
        throw MediaError(errors::kNotAvailable, QStringLiteral("no video"));
    return video.height();
}

// Stepping, selection and seeking calls are only logged: position and tracking stay as the test
// set them.
void FakePlayControl::nextFrame()
{
    record(QStringLiteral("next"));
}
void FakePlayControl::previousFrame()
{
    record(QStringLiteral("previous"));
}
void FakePlayControl::markSelectionStart()
{
    record(QStringLiteral("selstart"));
}
void FakePlayControl::markSelectionEnd()
{
    record(QStringLiteral("selend"));
}
void FakePlayControl::seekStart()
{
    record(QStringLiteral("seekstart"));
}
void FakePlayControl::seekEnd()
{
    record(QStringLiteral("seekend"));
}

void FakePlayControl::toggleFullScreen()
{
    record(QStringLiteral("fullscreen"));
    fullScreenShown = !fullScreenShown;
}

void FakePlayControl::showDialog(int kind, QWidget*)
{
    // The parent widget is ignored and no window opens.
    record(QStringLiteral("dialog %1").arg(kind));
}

} // namespace platform::media
