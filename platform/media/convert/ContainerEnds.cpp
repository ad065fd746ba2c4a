#include "platform/media/convert/ContainerEnds.h"

#include <algorithm>
#include <array>
#include <cstring>

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/intreadwrite.h>
}

namespace platform::media {

namespace {

// Start codes of an MPEG program stream (after the 00 00 01 prefix).
constexpr uint8_t kPackStart = 0xBA;
constexpr uint8_t kSystemHeader = 0xBB;
constexpr uint8_t kProgramEnd = 0xB9;
constexpr uint8_t kFirstStream = 0xBC; // program stream map and every stream's packets

// The longest head the walk reads: an MPEG-2 pack header up to its stuffing length.
constexpr int kHeadSize = 14;

constexpr int kAsfObjectHead = 24; // GUID and 64-bit size
constexpr int kAsfHeaderHead = 30; // object head, object count and two reserved bytes
constexpr int kAsfFileSize = 40;   // in the file properties object: after its head and file id
constexpr int kAsfFlags = 88;
constexpr uint32_t kAsfBroadcast = 0x01; // sizes and counts are not valid

constexpr std::array<uint8_t, 16> kAsfHeaderGuid{0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                                 0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
constexpr std::array<uint8_t, 16> kAsfFilePropertiesGuid{0xA1, 0xDC, 0xAB, 0x8C, 0x47, 0xA9, 0xCF, 0x11,
                                                         0x8E, 0xE4, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};

constexpr int kRiffHead = 12;                 // "RIFF", the size of the rest, "WAVE"
constexpr int kChunkHead = 8;                 // id and 32-bit size
constexpr int kMaxChunks = 64;                // before the data chunk; more is not a Wave file worth judging
constexpr uint32_t kUnknownSize = 0xFFFFFFFF; // a writer that could not go back to fill it in

int readAt(AVIOContext* io, int64_t at, uint8_t* into, int size)
{
    if (avio_seek(io, at, SEEK_SET) < 0)
        return 0;
    return std::max(avio_read(io, into, size), 0);
}

// An item of a program stream: the bytes its header takes and the bytes it takes whole,
// 0 when it is not an item the walk knows or the bytes read end inside its header.
struct Item
{
    int header = 4;
    int64_t length = 0;
};

Item itemAt(const uint8_t* head, int got)
{
    const uint8_t code = head[3];
    if (code == kProgramEnd)
        return {4, 4};
    if (code == kSystemHeader || code >= kFirstStream)
        return got < 6 ? Item{6, 0} : Item{6, 6 + (head[4] << 8 | head[5])};
    if (code != kPackStart)
        return {};
    if (got < 5)
        return {5, 0};
    if ((head[4] & 0xF0) == 0x20) // MPEG-1: a fixed 12-byte pack header
        return {12, 12};
    if ((head[4] & 0xC0) != 0x40)
        return {5, 0};
    // MPEG-2: 14 bytes and the stuffing the last one counts.
    return got < kHeadSize ? Item{kHeadSize, 0} : Item{kHeadSize, kHeadSize + (head[13] & 0x07)};
}

} // namespace

bool ProgramStreamCutShort(AVIOContext* io, int64_t from)
{
    const int64_t size = avio_size(io);
    int64_t at = from;
    while (from >= 0 && at < size) {
        uint8_t head[kHeadSize] = {};
        const int got = readAt(io, at, head, kHeadSize);
        // A few bytes past the last item may be padding: too few to tell.
        if (got < 4 || head[0] != 0 || head[1] != 0 || head[2] != 1)
            return false;
        const Item item = itemAt(head, got);
        if (got < item.header)
            return true; // the file ends inside the item's header
        if (item.length == 0 || head[3] == kProgramEnd)
            return false;
        at += item.length;
    }
    return at > size;
}

int64_t AsfStatedSize(AVIOContext* io)
{
    uint8_t head[kAsfHeaderHead] = {};
    if (readAt(io, 0, head, kAsfHeaderHead) < kAsfHeaderHead
        || std::memcmp(head, kAsfHeaderGuid.data(), kAsfHeaderGuid.size()) != 0)
        return -1;
    const int64_t headerEnd = int64_t(AV_RL64(head + 16));
    for (int64_t at = kAsfHeaderHead; at + kAsfObjectHead <= headerEnd;) {
        uint8_t object[kAsfFlags + 4] = {};
        const int got = readAt(io, at, object, sizeof object);
        const int64_t objectSize = got >= kAsfObjectHead ? int64_t(AV_RL64(object + 16)) : 0;
        if (objectSize < kAsfObjectHead || objectSize > headerEnd - at)
            return -1; // sizes that make no sense (or would run past the header's end)
        if (std::memcmp(object, kAsfFilePropertiesGuid.data(), kAsfFilePropertiesGuid.size()) == 0) {
            if (got < int(sizeof object) || (AV_RL32(object + kAsfFlags) & kAsfBroadcast))
                return -1;
            return int64_t(AV_RL64(object + kAsfFileSize));
        }
        at += objectSize;
    }
    return -1;
}

int64_t WaveStatedDataEnd(AVIOContext* io)
{
    uint8_t riff[kRiffHead] = {};
    if (readAt(io, 0, riff, kRiffHead) < kRiffHead || std::memcmp(riff, "RIFF", 4) != 0
        || std::memcmp(riff + 8, "WAVE", 4) != 0)
        return -1;
    int64_t at = kRiffHead;
    for (int n = 0; n < kMaxChunks; ++n) {
        uint8_t chunk[kChunkHead] = {};
        if (readAt(io, at, chunk, kChunkHead) < kChunkHead)
            return -1;
        const uint32_t size = AV_RL32(chunk + 4);
        if (std::memcmp(chunk, "data", 4) == 0)
            return size == 0 || size == kUnknownSize ? -1 : at + kChunkHead + int64_t(size);
        at += kChunkHead + int64_t(size) + (size & 1); // chunks keep to even offsets
    }
    return -1;
}

} // namespace platform::media
