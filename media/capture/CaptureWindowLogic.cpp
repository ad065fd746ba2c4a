/*
 * Turns capture values into the texts and list entries the capture windows show. The functions
 * keep no state and only read the device and compressor lists passed in. Both kinds of list put
 * one fixed entry in front of the names, and callers rely on that shift of one when they convert
 * between an entry and a selection.
 */
#include "media/capture/CaptureWindowLogic.h"

#include <QLatin1String>

#include "media/common/NumberText.h"
#include "platform/media/capture/CaptureControl.h"

namespace media {

using namespace platform::media;

const RecordKind kRecordKinds[3] = {
    {"Video and Audio", kCaptureVideoAndAudio},
    {"Video only", kCaptureVideoOnly},
    {"Audio only", kCaptureAudioOnly},
};

QString FormatElapsedTime(qint32 ms)
{
    // Dividing by 1000.0 keeps the fraction for the rounding: 2500 ms gives 2 seconds, 3500 ms
    // gives 4.
    const long long seconds = RoundHalfEven(ms / 1000.0);
    const auto two = [](long long n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); };
    // 3725000 ms is 3725 seconds: 1 hour, 125 / 60 = 2 minutes and 5 seconds, so "01:02:05". Hours
    // are not wrapped, and padding does not cut longer numbers.
    return two(seconds / 3600) + QLatin1Char(':') + two(seconds % 3600 / 60) + QLatin1Char(':') + two(seconds % 60);
}

QString ElapsedText(qint32 ms)
{
    return QStringLiteral("Elapsed: ") + FormatElapsedTime(ms);
}

QString CaptureAbortedText(int number)
{
    return QStringLiteral("Error %1 occurred. Capture aborted.").arg(number);
}

QString CaptureWindowCaption()
{
    return QStringLiteral("Kestrane Sofware") + QString(19, QLatin1Char(' ')) + QStringLiteral("Video Capture");
}

QString SelectedDeviceName(const CompressorList& devices)
{
    // A negative selection means none and must not reach name() as an index.
    return devices.selection() < 0 ? QStringLiteral("None") : devices.name(devices.selection());
}

namespace {

QStringList entriesAfter(const QString& first, const CompressorList& list)
{
    QStringList entries{first};
    for (int i = 0; i < list.count(); ++i)
        entries << list.name(i);
    return entries;
}

} // namespace

QStringList CompressorEntries(const CompressorList& compressors)
{
    return entriesAfter(QStringLiteral("No Recompression"), compressors);
}

QStringList DeviceEntries(const CompressorList& devices)
{
    return entriesAfter(QStringLiteral("None"), devices);
}

} // namespace media
