#pragma once

#include <QString>
#include <QStringList>

namespace platform::media {
class CaptureControl;
class CompressorList;
} // namespace platform::media

namespace media {

/// One entry of the capture window's record list and the capture mode it stands for.
struct RecordKind
{
    const char* entry;
    int mode;
};
extern const RecordKind kRecordKinds[3];

/// "hh:mm:ss" of a recording time (seconds rounded half to even; hours may pass 99).
QString FormatElapsedTime(qint32 ms);
/// "Elapsed: " and the time.
QString ElapsedText(qint32 ms);
/// "Error n occurred. Capture aborted."
QString CaptureAbortedText(int number);
/// The window's caption.
QString CaptureWindowCaption();

/// The name of the selected device of a list, "None" when none is selected.
QString SelectedDeviceName(const platform::media::CompressorList& devices);
/// "No Recompression" and the compressor names; the entry to choose is selection + 1.
QStringList CompressorEntries(const platform::media::CompressorList& compressors);
/// "None" and the device names; the entry to choose is selection + 1.
QStringList DeviceEntries(const platform::media::CompressorList& devices);

} // namespace media
