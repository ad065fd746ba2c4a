/*
 * Tells the kind of an image file from the marks in its first bytes. DetectFileContainer reads
 * just the head and hands it to DetectContainer, which tries the marks in turn and returns the
 * first match.
 */
#include "platform/imaging/headers/FileSniffer.h"

#include <QFile>

namespace platform::imaging {

Container DetectContainer(const QByteArray& head)
{
    if (head.isEmpty())
        return Container::Empty;
    // Compares by explicit length because several marks contain zero bytes, at which a string
    // comparison would stop.
    auto startsWith = [&](const char* magic, int length) {
        return head.size() >= length && memcmp(head.constData(), magic, length) == 0;
    };
    if (startsWith("\xFF\xD8\xFF", 3))
        return Container::Jpeg;
    // Classic TIFF (42) and BigTIFF (43), either byte order.
    if (startsWith("II*\0", 4) || startsWith("MM\0*", 4) || startsWith("II+\0", 4) || startsWith("MM\0+", 4))
        return Container::Tiff;
    if (startsWith("\x89PNG\r\n\x1A\n", 8))
        return Container::Png;
    if (startsWith("GIF87a", 6) || startsWith("GIF89a", 6))
        return Container::Gif;
    // Two letters are a weak mark, so the head must also reach 26 bytes, the file header of 14
    // plus the smallest info header of 12.
    if (startsWith("BM", 2) && head.size() >= 26)
        return Container::Bmp;
    // DICOM begins with a preamble of 128 free bytes; the mark follows it, which makes 132 bytes
    // the least that can match.
    if (head.size() >= 132 && memcmp(head.constData() + 128, "DICM", 4) == 0)
        return Container::Dicom;
    if (startsWith("8BPS", 4))
        return Container::Psd;
    if (startsWith("\0\0\1\0", 4) && head.size() >= 6)
        return Container::Icon;
    // The white space after the digit keeps text such as "P1x" from passing as a pixmap.
    if (head.size() >= 3 && head[0] == 'P' && head[1] >= '1' && head[1] <= '6'
        && (head[2] == '\n' || head[2] == '\r' || head[2] == ' ' || head[2] == '\t'))
        return Container::Pnm;
    return Container::Unknown;
}

Container DetectFileContainer(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Container::Unknown;
    return DetectContainer(file.read(kSniffLength));
}

} // namespace platform::imaging
