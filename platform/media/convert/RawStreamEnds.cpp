#include "platform/media/convert/RawStreamEnds.h"

#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace platform::media {

namespace {

// A key picture comes every half second or so; a stream that goes on much longer without
// one is not held in memory for this check.
constexpr size_t kMostPictures = 600;

using Codec = std::unique_ptr<AVCodecContext, void (*)(AVCodecContext*)>;

Codec contextFor(const AVCodecParameters* parameters, const AVCodec* codec)
{
    Codec context(avcodec_alloc_context3(codec), [](AVCodecContext* c) { avcodec_free_context(&c); });
    if (context && avcodec_parameters_to_context(context.get(), parameters) < 0)
        context.reset();
    return context;
}

} // namespace

bool AudioFrameCutShort(const AVCodecParameters* codec, const AVPacket* last)
{
    std::unique_ptr<AVCodecParserContext, void (*)(AVCodecParserContext*)> parser(av_parser_init(codec->codec_id),
                                                                                  av_parser_close);
    const Codec context = contextFor(codec, nullptr);
    if (!parser || !context || !last || last->size <= 0)
        return false;
    uint8_t* frame = nullptr;
    int frameSize = 0;
    av_parser_parse2(parser.get(), context.get(), &frame, &frameSize, last->data, last->size, AV_NOPTS_VALUE,
                     AV_NOPTS_VALUE, 0);
    // The parser hands a frame out once it holds all the bytes the frame's header states
    // and holds a shorter one back; it takes the frame's duration from any header it met.
    // Bytes without a header (a tag after the last frame) are not a frame.
    return frameSize == 0 && parser->duration > 0;
}

LastPictures::~LastPictures()
{
    clear();
}

void LastPictures::keep(const AVPacket* packet)
{
    if (packet->flags & AV_PKT_FLAG_KEY) {
        // Pictures after a key picture may still refer to the one before it.
        for (size_t i = 0; i < m_lastKey; ++i)
            av_packet_free(&m_packets[i]);
        m_packets.erase(m_packets.begin(), m_packets.begin() + ptrdiff_t(m_lastKey));
        m_lastKey = m_packets.size();
        m_overflowed = false;
    }
    if (m_packets.size() >= kMostPictures) {
        clear();
        m_overflowed = true;
    }
    if (!m_overflowed)
        m_packets.push_back(av_packet_clone(packet));
}

void LastPictures::clear()
{
    for (AVPacket* packet : m_packets)
        av_packet_free(&packet);
    m_packets.clear();
    m_lastKey = 0;
}

bool LastPictures::lastCutShort(const AVCodecParameters* codec)
{
    const AVCodec* decoder = avcodec_find_decoder(codec->codec_id);
    const Codec context = contextFor(codec, decoder);
    if (m_overflowed || m_packets.empty() || !context || avcodec_open2(context.get(), decoder, nullptr) < 0)
        return false;
    // Each packet is numbered in its time stamp, so that the last one's picture is known
    // whatever order the pictures come out in.
    const int64_t lastNumber = int64_t(m_packets.size()) - 1;
    bool refused = false;
    bool damaged = false;
    int pictures = 0;
    bool lastSeen = false;
    AVFrame* picture = av_frame_alloc();
    for (int64_t number = 0; number <= lastNumber + 1; ++number) {
        AVPacket* packet = number <= lastNumber ? m_packets[size_t(number)] : nullptr;
        if (packet) {
            packet->pts = number;
            packet->dts = AV_NOPTS_VALUE;
        }
        const int sent = avcodec_send_packet(context.get(), packet);
        refused = refused || (sent < 0 && number == lastNumber);
        while (avcodec_receive_frame(context.get(), picture) >= 0) {
            ++pictures;
            lastSeen = lastSeen || picture->pts == lastNumber;
            // The decoder hides what a picture lacks and says so in its error flags.
            damaged = damaged || (picture->pts == lastNumber && picture->decode_error_flags != 0);
            av_frame_unref(picture);
        }
    }
    // A last picture cut before its first slice gives no picture at all.
    const bool cut = refused || damaged || (pictures > 0 && !lastSeen);
    av_frame_free(&picture);
    return cut;
}

} // namespace platform::media
