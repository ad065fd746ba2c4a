#include "platform/imaging/headers/PhotoHeadReader.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/imaging/headers/JpegHeaderReader.h"
#include "platform/imaging/headers/OpenedPhoto.h"
#include "platform/imaging/metadata/MetadataBlock.h"

namespace platform::imaging {

namespace {

// Each read takes what the walk needs and the rest of its last page, which the disk reads
// anyway: a head of a few segments (an editor's or scanner's JPEG) comes in one read, a
// camera's in two or three (to the end of its EXIF block, thumbnail and maker notes
// included, then the frame header after it).
constexpr qint64 kPage = 4096;

bool isStandalone(uchar marker)
{
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7); // TEM and the restart markers
}

bool isFrameHeader(uchar marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Closes the file on every way out.
struct FileDescriptor
{
    int fd;
    ~FileDescriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

PhotoHeadReader::TextRead PhotoHeadReader::readText(const QString& path, int slot)
{
    // Non-blocking, so that a pipe given a photo's name cannot hold the search up.
    const FileDescriptor file{::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    struct stat status = {};
    if (file.fd < 0 || ::fstat(file.fd, &status) != 0 || !S_ISREG(status.st_mode))
        return {};
    // The head is read once and never again: no read-ahead beyond what is asked for.
    ::posix_fadvise(file.fd, 0, 0, POSIX_FADV_RANDOM);
    const Head head = readJpegHead(file.fd);
    if (head == Head::TooLong)
        return {}; // no photo's head runs this long: it is not walked to its end
    if (head != Head::Whole) {
        OpenedPhoto photo(path);
        TextRead read{photo.slot(slot).toText(), false};
        read.readable = !read.text.isEmpty() || photo.info().has_value();
        return read;
    }
    // A JPEG's slots all come from its EXIF block: the head kept parses as the whole one would.
    TextRead read{MetadataBlock::parse(Container::Jpeg, m_head, path)->slot(slot).toText(), false};
    // As OpenedPhoto tells a readable JPEG: its frame header, which lies in the head, parses.
    read.readable = !read.text.isEmpty() || ParseJpegHeader(m_head).has_value();
    return read;
}

// Bytes at to at + size of the file: from the window last read when it holds them, else from
// a new read that starts there (whatever lies before it and after the window is never read).
// Null when the file ends before them or cannot be read.
const uchar* PhotoHeadReader::bytesAt(int fd, qint64 at, qint64 size)
{
    if (at < m_windowAt || at + size > m_windowAt + m_used) {
        const qint64 want = (at + size + kPage - 1) / kPage * kPage - at;
        if (m_window.size() < want)
            m_window.resize(qsizetype(want));
        m_windowAt = at;
        m_used = 0;
        while (m_used < size) {
            const ssize_t got = ::pread(fd, m_window.data() + m_used, size_t(want - m_used), at + m_used);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return nullptr;
            m_used += got;
        }
    }
    return reinterpret_cast<const uchar*>(m_window.constData()) + (at - m_windowAt);
}

// Walks the marker segments from the start of the file as far as the first scan, reading
// of each its length alone, and keeps in m_head the first EXIF block and frame header
// between a start and a scan marker.
PhotoHeadReader::Head PhotoHeadReader::readJpegHead(int fd)
{
    m_windowAt = 0;
    m_used = 0;
    m_head.truncate(0);
    const uchar* start = bytesAt(fd, 0, 2);
    if (!start)
        return m_used == 0 ? Head::Unreadable : Head::NotJpeg;
    if (start[0] != 0xFF || start[1] != 0xD8)
        return Head::NotJpeg;
    m_head.append("\xFF\xD8", 2);
    bool haveExif = false;
    bool haveFrame = false;
    qint64 at = 2;
    for (int step = 0; step < kMaxJpegSegments; ++step) {
        const uchar* mark = bytesAt(fd, at, 2);
        if (!mark || mark[0] != 0xFF)
            return Head::Irregular;
        const uchar marker = mark[1];
        if (marker == 0xDA) {
            m_head.append("\xFF\xDA", 2);
            return Head::Whole;
        }
        if (marker == 0xFF) { // a fill byte before the marker
            ++at;
            continue;
        }
        if (marker == 0xD9 || marker == 0xD8)
            return Head::Irregular;
        if (isStandalone(marker)) {
            at += 2;
            continue;
        }
        const uchar* field = bytesAt(fd, at + 2, 2);
        if (!field)
            return Head::Irregular;
        const int length = (field[0] << 8) | field[1];
        if (length < 2)
            return Head::Irregular;
        bool keep = !haveFrame && isFrameHeader(marker);
        haveFrame = haveFrame || keep;
        if (!haveExif && marker == 0xE1 && length >= 8) {
            const uchar* signature = bytesAt(fd, at + 4, 6);
            keep = signature && std::memcmp(signature, "Exif\0\0", 6) == 0;
            haveExif = keep;
        }
        if (keep) {
            const uchar* segment = bytesAt(fd, at, 2 + length);
            if (!segment)
                return Head::Irregular;
            m_head.append(reinterpret_cast<const char*>(segment), 2 + length);
        }
        at += 2 + length;
    }
    return Head::TooLong;
}

} // namespace platform::imaging
