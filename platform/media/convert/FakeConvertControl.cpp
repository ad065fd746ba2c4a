/*
 * Stands in for a converter without converting anything: setters, showDialog(), start() and stop()
 * pass through record(), which notes the call and may raise. The call is noted before the raise
 * and the value stored after it, so a refused setter shows in the list but leaves the state
 * unchanged.
 */
#include "platform/media/convert/FakeConvertControl.h"

#include "platform/media/common/MediaError.h"

namespace platform::media {

FakeConvertControl::FakeConvertControl(QStringList audioNames, QStringList videoNames, QObject* parent)
    : ConvertControl(parent)
    , audio(std::move(audioNames))
    , video(std::move(videoNames))
{
}

void FakeConvertControl::record(const QString& call)
{
    calls << call;
    // Only the first word counts: "source /a/b.avi" is refused when failing is "source".
    if (!failing.isEmpty() && call.section(QLatin1Char(' '), 0, 0) == failing)
        throw MediaError(failNumber, QStringLiteral("refused"));
}

void FakeConvertControl::setSourceFile(const QString& path)
{
    record(QStringLiteral("source ") + path);
    source = path;
}

void FakeConvertControl::setTargetFile(const QString& path)
{
    record(QStringLiteral("target ") + path);
    target = path;
}

void FakeConvertControl::setTargetFormat(int value)
{
    record(QStringLiteral("format %1").arg(value));
    // With forcedFormat 0, asking for 2 records "format 2" while targetFormat() returns 0.
    format = forcedFormat >= 0 ? forcedFormat : value;
}

void FakeConvertControl::showDialog(int kind, QWidget*)
{
    record(QStringLiteral("dialog %1").arg(kind));
}

void FakeConvertControl::start()
{
    record(QStringLiteral("start"));
}

void FakeConvertControl::stop()
{
    record(QStringLiteral("stop"));
}

} // namespace platform::media
