/*
 * Builds the audio and video compressor tables by checking a fixed list of encoders against the
 * FFmpeg library in use. Each table is made at its first request and then shared by reference.
 */
#include "platform/media/common/Compressors.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace platform::media {

namespace {

// Keeps the wanted order and closes gaps, so an index can mean different encoders on different
// systems: if only libmp3lame is missing, wmav2 moves from 7 to 6.
std::vector<Compressor> available(std::initializer_list<Compressor> wanted)
{
    std::vector<Compressor> offered;
    for (const Compressor& c : wanted)
        if (avcodec_find_encoder_by_name(c.encoder))
            offered.push_back(c);
    return offered;
}

} // namespace

const std::vector<Compressor>& AudioCompressorTable()
{
    // A local static is initialised once, even with several threads calling, so returned
    // references stay valid until the program exits.
    static const std::vector<Compressor> table = available({
        {QStringLiteral("PCM"), "pcm_s16le"},
        {QStringLiteral("Microsoft ADPCM"), "adpcm_ms"},
        {QStringLiteral("IMA ADPCM"), "adpcm_ima_wav"},
        {QStringLiteral("CCITT A-Law"), "pcm_alaw"},
        {QStringLiteral("CCITT u-Law"), "pcm_mulaw"},
        {QStringLiteral("MPEG Layer-2"), "mp2"},
        {QStringLiteral("MPEG Layer-3"), "libmp3lame"},
        {QStringLiteral("Windows Media Audio 2"), "wmav2"},
    });
    return table;
}

const std::vector<Compressor>& VideoCompressorTable()
{
    static const std::vector<Compressor> table = available({
        {QStringLiteral("Cinepak Codec by Radius"), "cinepak"},
        {QStringLiteral("Microsoft Video 1"), "msvideo1"},
        {QStringLiteral("Motion JPEG"), "mjpeg"},
        {QStringLiteral("MPEG-4 Part 2"), "mpeg4"},
        {QStringLiteral("Windows Media Video 8"), "wmv2"},
        {QStringLiteral("Huffyuv"), "huffyuv"},
    });
    return table;
}

} // namespace platform::media
