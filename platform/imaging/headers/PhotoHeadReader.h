#pragma once

#include <QByteArray>
#include <QString>

namespace platform::imaging {

/// Reads one text slot of photo after photo for a reader that wants nothing else of them (the
/// metadata search): a JPEG is opened once and its marker segments walked up to the first
/// scan, reading of each only its length field, except the two segments the text and the
/// photo's size live in (the first EXIF block and the frame header): those are kept, in a
/// buffer kept from one photo to the next, and parsed as the whole head would be. A head of
/// any length thus costs a few small reads and at most two segments (64 KB each) of memory;
/// a head of more segments than the frame header is looked for in (ParseJpegHeader's bound)
/// is refused as unreadable. Nothing is mapped and the file is looked up once. A file of
/// another kind, or a JPEG whose segments do not lead to a scan, is read as OpenedPhoto
/// reads it, so that every file answers as it would there. Not shared between threads.
class PhotoHeadReader
{
public:
    struct TextRead
    {
        QString text; ///< the slot as text, empty when the file has none
        /// Whether the file reads as an image (its headers give its size); worked out only
        /// when the text is empty, which may also mean a file that cannot be read.
        bool readable = false;
    };

    /// A slot of the file as text, as OpenedPhoto(path).slot(slot).toText() gives it.
    TextRead readText(const QString& path, int slot);

private:
    enum class Head
    {
        Whole,
        NotJpeg,
        Irregular,
        TooLong,
        Unreadable
    };
    Head readJpegHead(int fd);
    const uchar* bytesAt(int fd, qint64 at, qint64 size);

    QByteArray m_window; ///< the bytes of the file last read; kept between photos
    qint64 m_windowAt = 0;
    qint64 m_used = 0;
    QByteArray m_head; ///< start marker, the segments kept, scan marker; kept between photos
};

} // namespace platform::imaging
