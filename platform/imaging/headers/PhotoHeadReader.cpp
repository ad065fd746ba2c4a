#include "platform/imaging/headers/PhotoHeadReader.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/imaging/headers/JpegHeaderReader.h"
#include "platform/imaging/headers/OpenedPhoto.h"
#include "platform/imaging/metadata/MetadataBlock.h"

namespace platform::imaging {

namespace {

// The first read takes one page: a head of a few segments (an editor's or scanner's JPEG)
// comes in it whole. Each further read takes what the walk needs and a page more, so that a
// camera's head comes in two (the second to the end of its EXIF block, thumbnail and maker
// notes included); no more of the file comes from the disk than the page after the head.
constexpr qint64 kPage = 4096;

bool isStandalone(uchar marker)
{
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7); // TEM and the restart markers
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
    m_used = 0;
    if (readJpegHead(file.fd) != Head::Whole) {
        OpenedPhoto photo(path);
        TextRead read{photo.slot(slot).toText(), false};
        read.readable = !read.text.isEmpty() || photo.info().has_value();
        return read;
    }
    const QByteArray head = QByteArray::fromRawData(m_buffer.constData(), qsizetype(m_headSize));
    TextRead read{MetadataBlock::parse(Container::Jpeg, head, path)->slot(slot).toText(), false};
    // As OpenedPhoto tells a readable JPEG: its frame header, which lies in the head, parses.
    read.readable = !read.text.isEmpty() || ParseJpegHeader(head).has_value();
    return read;
}

// Reads on until the buffer holds at least size bytes of the file; false at its end or on
// an error.
bool PhotoHeadReader::readUpTo(int fd, qint64 size)
{
    while (m_used < size) {
        const qint64 want = m_used == 0 ? qMax(size, kPage) : size - m_used + kPage;
        if (m_buffer.size() < m_used + want)
            m_buffer.resize(qsizetype(qMax(m_used + want, qint64(m_buffer.size()) * 2)));
        const ssize_t got = ::read(fd, m_buffer.data() + m_used, size_t(want));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        m_used += got;
    }
    return true;
}

// Walks the marker segments from the start of the file as far as the first scan, reading
// only as far as they lead.
PhotoHeadReader::Head PhotoHeadReader::readJpegHead(int fd)
{
    const auto byte = [this](qint64 at) { return uchar(m_buffer.at(qsizetype(at))); };
    if (!readUpTo(fd, 2))
        return m_used == 0 ? Head::Unreadable : Head::NotJpeg;
    if (byte(0) != 0xFF || byte(1) != 0xD8)
        return Head::NotJpeg;
    qint64 at = 2;
    while (readUpTo(fd, at + 2) && byte(at) == 0xFF) {
        const uchar marker = byte(at + 1);
        if (marker == 0xDA) {
            m_headSize = at + 2;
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
        if (!readUpTo(fd, at + 4))
            return Head::Irregular;
        const int length = (byte(at + 2) << 8) | byte(at + 3);
        if (length < 2)
            return Head::Irregular;
        at += 2 + length;
    }
    return Head::Irregular;
}

} // namespace platform::imaging
