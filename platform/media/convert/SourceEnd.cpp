#include "platform/media/convert/SourceEnd.h"

#include <QByteArray>
#include <algorithm>

#include "platform/media/convert/ContainerEnds.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace platform::media {

namespace {

SourceEnd::Kind kindOf(const AVInputFormat* format)
{
    const QByteArray name(format->name);
    if (name == "avi")
        return SourceEnd::Kind::Avi;
    if (name == "mpeg")
        return SourceEnd::Kind::ProgramStream;
    if (name == "asf")
        return SourceEnd::Kind::Asf;
    // Its reader takes a data size past the end of the file for an unknown one.
    if (name == "wav")
        return SourceEnd::Kind::Wave;
    // Their lengths come from the sample count or the data size the header states.
    if (name == "aiff" || name == "au")
        return SourceEnd::Kind::StatedLength;
    if (name == "mp3") // MPEG audio of any layer
        return SourceEnd::Kind::RawAudio;
    if (name == "mpegvideo")
        return SourceEnd::Kind::RawVideo;
    return SourceEnd::Kind::Other;
}

} // namespace

SourceEnd::SourceEnd(AVFormatContext* input)
    : m_input(input)
    , m_kind(kindOf(input->iformat))
    , m_read(input->nb_streams, 0)
    , m_reached(input->nb_streams, 0)
{
}

SourceEnd::~SourceEnd()
{
    av_packet_free(&m_last);
}

void SourceEnd::saw(const AVPacket* packet)
{
    followStreams();
    m_lastCorrupt = (packet->flags & AV_PKT_FLAG_CORRUPT) != 0 && !unsizedWaveEnd(packet);
    m_lastPosition = std::max(m_lastPosition, packet->pos);
    const int index = packet->stream_index;
    if (index < 0 || index >= int(m_read.size()))
        return;
    m_read[index] = countThrough(packet, m_read[index]);
    const int64_t when = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
    if (when != AV_NOPTS_VALUE)
        m_reached[index] = std::max(m_reached[index], when + packet->duration);
    if (m_kind == Kind::RawAudio) {
        av_packet_free(&m_last);
        m_last = av_packet_clone(packet);
    } else if (m_kind == Kind::RawVideo) {
        m_pictures.keep(packet);
    }
}

// A program stream adds a stream where its first packet lies, after the reading began.
void SourceEnd::followStreams()
{
    if (m_read.size() < m_input->nb_streams) {
        m_read.resize(m_input->nb_streams, 0);
        m_reached.resize(m_input->nb_streams, 0);
    }
}

// An AVI numbers its chunks in order, the empty ones too, and its header counts them all; its
// reader returns only those that hold data. An empty picture chunk repeats the picture before
// it (a frame a capture program dropped, a gap a writer filled): the chunks through the one
// read last are there.
int64_t SourceEnd::countThrough(const AVPacket* packet, int64_t before) const
{
    const AVStream* stream = m_input->streams[packet->stream_index];
    if (m_kind == Kind::Avi && stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && packet->dts != AV_NOPTS_VALUE)
        return std::max(before, packet->dts) + 1;
    return before + 1;
}

// A Wave file whose header states no size is read in blocks to the end of the file, and the
// last read comes up short of a block: the end of the sound, not a cut, while it holds whole
// samples.
bool SourceEnd::unsizedWaveEnd(const AVPacket* packet)
{
    if (m_kind != Kind::Wave || packet->stream_index < 0 || packet->stream_index >= int(m_input->nb_streams))
        return false;
    const int blockAlign = m_input->streams[packet->stream_index]->codecpar->block_align;
    if (blockAlign <= 0 || packet->size % blockAlign != 0 || !m_input->pb)
        return false;
    const int64_t at = avio_tell(m_input->pb);
    const bool unsized = WaveStatedDataEnd(m_input->pb) < 0;
    avio_seek(m_input->pb, at, SEEK_SET);
    return unsized;
}

QString SourceEnd::damage(int result)
{
    followStreams();
    if (result != AVERROR_EOF || (m_input->pb && m_input->pb->error < 0))
        return QStringLiteral("reading the source failed (%1)").arg(result);
    for (const QString& found : {packetDamage(), samplesPastEnd(), streamShortOfStatedLength()})
        if (!found.isEmpty())
            return found;
    return structureDamage();
}

int64_t SourceEnd::packetsOf(int stream) const
{
    return stream >= 0 && stream < int(m_read.size()) ? m_read[stream] : 0;
}

QString SourceEnd::packetDamage() const
{
    if (m_lastCorrupt)
        return QStringLiteral("the source's last packet is cut short");
    for (unsigned i = 0; i < m_input->nb_streams; ++i) {
        const AVStream* stream = m_input->streams[i];
        if (stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && stream->nb_frames > m_read[i])
            return QStringLiteral("the source holds %1 of the %2 pictures its header counts")
                .arg(m_read[i])
                .arg(stream->nb_frames);
    }
    return {};
}

// A container that indexes its samples at the start (QuickTime) says where each one lies.
QString SourceEnd::samplesPastEnd() const
{
    const int64_t size = m_input->pb ? avio_size(m_input->pb) : -1;
    for (unsigned i = 0; i < m_input->nb_streams && size > 0; ++i) {
        AVStream* stream = m_input->streams[i];
        for (int n = 0; n < avformat_index_get_entries_count(stream); ++n) {
            const AVIndexEntry* sample = avformat_index_get_entry(stream, n);
            if (sample->pos + sample->size > size)
                return QStringLiteral("samples the source indexes lie past its end (%1 bytes)").arg(size);
        }
    }
    return {};
}

QString SourceEnd::streamShortOfStatedLength() const
{
    if (m_kind != Kind::StatedLength)
        return {};
    for (unsigned i = 0; i < m_input->nb_streams; ++i) {
        const AVStream* stream = m_input->streams[i];
        const int64_t start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
        if (stream->duration > 0 && stream->duration != AV_NOPTS_VALUE && m_reached[i] < start + stream->duration)
            return QStringLiteral("the source holds %1 s of the %2 s its header states")
                .arg(double(m_reached[i] - start) * av_q2d(stream->time_base))
                .arg(double(stream->duration) * av_q2d(stream->time_base));
    }
    return {};
}

QString SourceEnd::structureDamage()
{
    AVIOContext* io = m_input->pb;
    switch (m_kind) {
    case Kind::ProgramStream:
        // The packet read last begins near the end; the walk goes on from it.
        if (io && ProgramStreamCutShort(io, m_lastPosition))
            return QStringLiteral("the source's last pack or packet is cut short");
        return {};
    case Kind::Asf:
    case Kind::Wave: {
        const int64_t stated = !io ? -1 : m_kind == Kind::Asf ? AsfStatedSize(io) : WaveStatedDataEnd(io);
        if (io && avio_size(io) > 0 && stated > avio_size(io))
            return QStringLiteral("the source is shorter than its header states");
        return {};
    }
    case Kind::RawAudio:
        if (m_last && AudioFrameCutShort(m_input->streams[m_last->stream_index]->codecpar, m_last))
            return QStringLiteral("the source's last frame is cut short");
        return {};
    case Kind::RawVideo:
        if (m_input->nb_streams > 0 && m_pictures.lastCutShort(m_input->streams[0]->codecpar))
            return QStringLiteral("the source's last picture is cut short");
        return {};
    default:
        return {};
    }
}

} // namespace platform::media
