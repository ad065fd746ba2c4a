#pragma once

#include <QByteArray>
#include <QString>

namespace platform::imaging {

/// Reads one text slot of photo after photo for a reader that wants nothing else of them (the
/// metadata search): a JPEG is opened once and its head, up to the first scan (all that
/// its metadata can occupy), read with one read call into a buffer kept from one photo to
/// the next; a head longer than the first read takes one more read for each segment that
/// runs past what is read. Nothing is mapped and the file is looked up once. A file of another kind, or a
/// JPEG whose segments do not lead to a scan, is read as OpenedPhoto reads it, so that
/// every file answers as it would there. Not shared between threads.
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
        Unreadable
    };
    Head readJpegHead(int fd);
    bool readUpTo(int fd, qint64 size);

    QByteArray m_buffer; ///< kept between photos: its capacity is reused
    qint64 m_used = 0;
    qint64 m_headSize = 0;
};

} // namespace platform::imaging
