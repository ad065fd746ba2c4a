#pragma once

#include <QStringList>

namespace media {

/// An entry of a Video Settings pick list and the code it stands for.
struct CodedEntry
{
    const char* entry;
    int code;
};

/// The MPEG lists of Video Settings, in their order.
extern const CodedEntry kFrameRateEntries[6];
extern const CodedEntry kChromaEntries[3];
extern const CodedEntry kAspectEntries[6];
extern const CodedEntry kVideoStandardEntries[6];
/// The twelve wave-input formats; the entry at position k stands for flag 2^k.
extern const char* const kWaveFormatEntries[12];

/// The compressor Video Settings chooses when it is offered.
inline constexpr const char* kPreferredVideoCompressor = "Cinepak Codec by Radius";

/// The text "Total Time Captured:" shows: seconds in the user's number format.
QString CapturedSecondsText(qint64 ms);

} // namespace media
