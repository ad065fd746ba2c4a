// What the compressor tables' users do with them, apart from the tables themselves (which
// ask FFmpeg's libraries which encoders exist): the capture control uses these too.
#include "platform/media/common/Compressors.h"

namespace platform::media {

QStringList DisplayNames(const std::vector<Compressor>& table)
{
    QStringList names;
    for (const Compressor& c : table)
        names << c.displayName;
    return names;
}

const char* EncoderAt(const std::vector<Compressor>& table, int selection)
{
    return selection >= 0 && selection < int(table.size()) ? table[size_t(selection)].encoder : nullptr;
}

const char* MuxerOf(int targetFormat)
{
    static const char* const muxers[] = {"avi", "asf", "wav", "mp3"};
    return targetFormat >= 0 && targetFormat < 4 ? muxers[targetFormat] : nullptr;
}

} // namespace platform::media
