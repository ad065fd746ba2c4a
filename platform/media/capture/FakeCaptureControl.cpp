/*
 * Logs each operation through record() before changing any field, so an operation made to fail
 * leaves the earlier state in place. start(), finishRecording() and reportAborted() emit their
 * signals directly, without a timer or thread, and set recording first, so a slot that asks
 * state() already gets the new answer.
 */
#include "platform/media/capture/FakeCaptureControl.h"

#include "platform/media/common/MediaError.h"

namespace platform::media {

FakeCaptureControl::FakeCaptureControl(QStringList videoNames, QStringList audioNames, QObject* parent)
    : CaptureControl(parent)
    , widget(new QWidget)
    , video(std::move(videoNames))
    , audio(std::move(audioNames))
{
}

FakeCaptureControl::~FakeCaptureControl()
{
    // A widget with a parent is deleted by that parent, so only a parentless one is deleted here.
    if (widget && !widget->parent())
        delete widget;
}

void FakeCaptureControl::record(const QString& call)
{
    // Logged before the check, so a call that fails still shows in calls. The match is by prefix:
    // with failing set to "setCaptureFile", setCaptureFileSize() throws too.
    calls << call;
    if (!failing.isEmpty() && call.startsWith(failing))
        throw MediaError(failNumber, QStringLiteral("%1 failed").arg(failing));
}

void FakeCaptureControl::applySelections()
{
    record(QStringLiteral("applySelections %1 %2 %3")
               .arg(video.selection())
               .arg(audio.selection())
               .arg(lines.selection()));
    const int device = video.selection();
    if (device >= 0 && device < linesOf.size()) {
        const int keep = lines.selection();
        if (lines.count() != linesOf[device].size() || (lines.count() && lines.name(0) != linesOf[device].first())) {
            lines = CompressorList(linesOf[device]);
            lines.setSelection(0);
        } else {
            lines.setSelection(keep);
        }
    } else if (device < 0) {
        lines = CompressorList();
    }
}

void FakeCaptureControl::setDisplayMode(int value)
{
    record(QStringLiteral("setDisplayMode %1").arg(value));
    mode = value;
}

void FakeCaptureControl::showDialog(int dialog, QWidget*)
{
    record(QStringLiteral("showDialog %1").arg(dialog));
}

void FakeCaptureControl::setCaptureFile(const QString& path)
{
    record(QStringLiteral("setCaptureFile %1").arg(path));
    file = path;
}

void FakeCaptureControl::setCaptureFileSize(qint32 megabytes)
{
    record(QStringLiteral("setCaptureFileSize %1").arg(megabytes));
    fileSize = megabytes;
}

void FakeCaptureControl::setTimeLimit(double seconds)
{
    record(QStringLiteral("setTimeLimit %1").arg(seconds));
    limit = seconds;
}

void FakeCaptureControl::setCaptureAudio(bool on)
{
    record(QStringLiteral("setCaptureAudio %1").arg(on));
    audioOn = on;
}

void FakeCaptureControl::setAudioFormat(int flag)
{
    record(QStringLiteral("setAudioFormat %1").arg(flag));
    audioFlag = flag;
}

void FakeCaptureControl::start(int captureMode)
{
    record(QStringLiteral("start %1").arg(captureMode));
    recording = true;
    emit started();
}

void FakeCaptureControl::stop()
{
    // Logged even when idle, but ended is emitted only if a recording was running.
    record(QStringLiteral("stop"));
    if (recording)
        finishRecording();
}

void FakeCaptureControl::finishRecording()
{
    recording = false;
    emit ended();
}

void FakeCaptureControl::reportAborted(int code)
{
    recording = false;
    emit aborted(code);
}

} // namespace platform::media
