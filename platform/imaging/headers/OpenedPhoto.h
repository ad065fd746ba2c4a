#pragma once

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>

#include "platform/imaging/headers/FileSniffer.h"
#include "platform/imaging/headers/ImageInfo.h"
#include "platform/imaging/headers/JpegHeaderReader.h"
#include "platform/imaging/metadata/SlotValue.h"

namespace platform::imaging {

class MetadataBlock;

/// One image file opened once for everything a use of it asks: the container is sniffed
/// at opening, and the header facts, the comment slots and the embedded thumbnail are read
/// on first request from the same mapping of the file (only the pages a reader touches
/// come from disk) and kept for the next request. Not shared between threads.
class OpenedPhoto
{
public:
    explicit OpenedPhoto(const QString& path);
    ~OpenedPhoto();
    OpenedPhoto(const OpenedPhoto&) = delete;
    OpenedPhoto& operator=(const OpenedPhoto&) = delete;

    const QString& path() const { return m_path; }
    /// False when the file cannot be opened (missing, no permission, not a regular file).
    bool isOpen() const { return m_open; }
    Container container() const { return m_container; }
    /// The file's bytes, valid while this object lives; empty when it could not be mapped.
    /// The pages are fetched as they are touched, without read-ahead, so that reading the
    /// headers of a large file does not bring in the rest of it.
    QByteArray bytes() const;
    /// The same, for a reader about to go through all of it (a full decode): the kernel
    /// is asked to read the whole file ahead.
    QByteArray wholeBytes() const;

    /// The first page's facts from the headers; nullopt for a file this layer cannot read.
    const std::optional<ImageInfo>& info();
    /// One page's facts (page 0 is info()).
    std::optional<ImageInfo> pageInfo(int page);

    /// The file's whole metadata as read (never null).
    std::shared_ptr<MetadataBlock> metadata();
    SlotValue slot(int slot);

    /// A JPEG's marker segments before the scan; nullopt for other files.
    const std::optional<JpegHeader>& jpegHeader();
    /// The JPEG thumbnail embedded in a JPEG's EXIF block; empty when there is none.
    QByteArray embeddedThumbnail();

private:
    QString m_path;
    QFile m_file;
    const uchar* m_map = nullptr;
    qint64 m_size = 0;
    bool m_open = false;
    Container m_container = Container::Unknown;
    std::optional<std::optional<ImageInfo>> m_info;
    std::shared_ptr<MetadataBlock> m_metadata;
    std::optional<std::optional<JpegHeader>> m_jpegHeader;
};

} // namespace platform::imaging
