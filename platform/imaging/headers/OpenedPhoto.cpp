/*
 * Opens and maps an image file once, then answers questions about it from that one mapping. The
 * constructor settles size and container. The first page's facts, the metadata and the JPEG header
 * are worked out on first request and kept in members, while other pages and the thumbnail are
 * worked out per call. A file that could not be mapped gives empty results, not errors.
 */
#include "platform/imaging/headers/OpenedPhoto.h"

#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <sys/mman.h>

#include "platform/imaging/Logging.h"
#include "platform/imaging/headers/MappedFileGuard.h"
#include "platform/imaging/metadata/CommentSlots.h"
#include "platform/imaging/metadata/MetadataBlock.h"

namespace platform::imaging {

OpenedPhoto::OpenedPhoto(const QString& path)
    : m_path(path)
    , m_file(path)
{
    if (!QFileInfo(path).isFile() || !m_file.open(QIODevice::ReadOnly))
        return;
    m_open = true;
    m_size = m_file.size();
    if (m_size > 0)
        m_map = m_file.map(0, m_size);
    // Comes before the sniffing below, the first read of the mapping, so that this read is covered
    // too.
    if (m_map)
        GuardMapping(m_map, size_t(m_size));
    // A fault would otherwise read megabytes around the page asked for (the device's
    // read-ahead), which for a header read is the whole photo.
    if (m_map && ::madvise(const_cast<uchar*>(m_map), size_t(m_size), MADV_RANDOM) != 0)
        qCDebug(lcImaging) << "no access hint for" << path << ::strerror(errno);
    // An empty file is never mapped, so size 0 is told apart here from a failed mapping, which
    // gives Unknown while isOpen() stays true.
    m_container = m_size == 0 ? Container::Empty
        : m_map               ? DetectContainer(bytes().left(kSniffLength))
                              : Container::Unknown;
}

OpenedPhoto::~OpenedPhoto()
{
    if (!m_map)
        return;
    // Must precede the unmap: afterwards the address range may already belong to another mapping.
    UnguardMapping(m_map);
    m_file.unmap(const_cast<uchar*>(m_map));
}

QByteArray OpenedPhoto::bytes() const
{
    if (!m_map)
        return {};
    // No copy is made, so shared copies of this array also point into the mapping.
    return QByteArray::fromRawData(reinterpret_cast<const char*>(m_map), qsizetype(m_size));
}

QByteArray OpenedPhoto::wholeBytes() const
{
    if (m_map && ::madvise(const_cast<uchar*>(m_map), size_t(m_size), MADV_WILLNEED) != 0)
        qCDebug(lcImaging) << "no read-ahead for" << m_path << ::strerror(errno);
    return bytes();
}

const std::optional<ImageInfo>& OpenedPhoto::info()
{
    // The outer optional says whether the headers were tried, the inner one whether they gave
    // facts, so a failure is remembered too.
    if (!m_info)
        m_info = pageInfo(0);
    return *m_info;
}

std::optional<ImageInfo> OpenedPhoto::pageInfo(int page)
{
    if (page == 0 && m_info)
        return *m_info;
    if (!m_map)
        return std::nullopt;
    std::optional<ImageInfo> info;
    // jpegHeader() fills m_jpegHeader before it is dereferenced. A JPEG has only page 0 here.
    if (m_container == Container::Jpeg)
        info = page == 0 && jpegHeader() ? std::optional(JpegImageInfo(**m_jpegHeader)) : std::nullopt;
    else
        info = ParsePageInfo(m_container, bytes(), m_path, page);
    if (info)
        info->fileSize = m_size;
    return info;
}

std::shared_ptr<MetadataBlock> OpenedPhoto::metadata()
{
    // Each caller gets the same block, so a change made through the pointer shows in slot().
    if (!m_metadata)
        m_metadata = m_map ? MetadataBlock::parse(m_container, bytes(), m_path) : std::make_shared<MetadataBlock>();
    return m_metadata;
}

SlotValue OpenedPhoto::slot(int slot)
{
    if (slot < 0 || slot > kLastCarriedSlot)
        return {};
    return metadata()->slot(slot);
}

const std::optional<JpegHeader>& OpenedPhoto::jpegHeader()
{
    if (!m_jpegHeader)
        m_jpegHeader = m_container == Container::Jpeg ? ParseJpegHeader(bytes()) : std::nullopt;
    return *m_jpegHeader;
}

QByteArray OpenedPhoto::embeddedThumbnail()
{
    const auto& header = jpegHeader();
    return header && !header->exif.isEmpty() ? ExifThumbnailBytes(header->exif) : QByteArray();
}

} // namespace platform::imaging
