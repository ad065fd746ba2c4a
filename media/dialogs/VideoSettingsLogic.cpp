/*
 * Holds the pick-list tables for the video settings and formats captured time as seconds.
 */
#include "media/dialogs/VideoSettingsLogic.h"

#include "media/common/NumberText.h"

namespace media {

const CodedEntry kFrameRateEntries[6] = {{"Default", -1}, {"23.976", 1}, {"24", 2}, {"25", 3}, {"29.97", 4}, {"30", 5}};
const CodedEntry kChromaEntries[3] = {{"4:2:0", 1}, {"4:2:2", 2}, {"4:2:4", 3}};
// The codes jump from 4 to 8, so a list position cannot stand in for the code.
const CodedEntry kAspectEntries[6]
    = {{"Square", 1}, {"4:3", 2}, {"16:9", 3}, {"2.11:1", 4}, {"625 Line", 8}, {"525 Line", 9}};
const CodedEntry kVideoStandardEntries[6]
    = {{"Comp", 0}, {"PAL", 1}, {"NTSC", 2}, {"SECAM", 3}, {"MAC", 4}, {"UNSP", 5}};
// Order matters: the position is used as a shift, so entry 5 means 1 << 5 = 32.
const char* const kWaveFormatEntries[12]
    = {"FILE_WAV_1M08", "FILE_WAV_1S08", "FILE_WAV_1M16", "FILE_WAV_1S16", "FILE_WAV_2M08", "FILE_WAV_2S08",
       "FILE_WAV_2M16", "FILE_WAV_2S16", "FILE_WAV_4M08", "FILE_WAV_4S08", "FILE_WAV_4M16", "FILE_WAV_4S16"};

QString CapturedSecondsText(qint64 ms)
{
    // Converting before the division keeps the fraction: 1500 ms is 1.5 s.
    return LocaleNumber(double(ms) / 1000.0);
}

} // namespace media
