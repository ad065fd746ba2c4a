/*
 * Runs a caller's change between exiv2's read and write of an image, on a file by path or on bytes
 * in memory. If the change returns false, nothing is written and the message is the caller's own.
 * Exceptions from exiv2, or from the change itself, are logged and turned into a message.
 */
#include "platform/imaging/metadata/Exiv2Edit.h"

#include <QFile>

#include "platform/imaging/ErrorText.h"
#include "platform/imaging/Logging.h"
#include "platform/imaging/metadata/MetadataBlock.h"

namespace platform::imaging {

bool EditFileWithExiv2(const QString& path, const Exiv2Change& edit, QString* error)
{
    InitExiv2();
    try {
        auto image = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
        if (!image.get())
            return Failed(error, QStringLiteral("cannot read the metadata of %1").arg(path));
        // Must come before the edit: the write puts out what the image object holds, so metadata
        // not loaded first would be lost.
        image->readMetadata();
        if (!edit(*image, error))
            return false;
        image->writeMetadata();
    } catch (const std::exception& e) {
        qCDebug(lcImaging) << "exiv2 refused to write" << path << ":" << e.what();
        return Failed(
            error, QStringLiteral("cannot write the metadata of %1: %2").arg(path, QString::fromLocal8Bit(e.what())));
    } catch (...) {
        qCDebug(lcImaging) << "exiv2 refused to write" << path;
        return Failed(error, QStringLiteral("cannot write the metadata of %1").arg(path));
    }
    return true;
}

QByteArray EditBytesWithExiv2(const QByteArray& bytes, const Exiv2Change& edit, QString* error)
{
    InitExiv2();
    try {
        auto image
            = Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(bytes.constData()), long(bytes.size()));
        if (!image.get()) {
            Failed(error, QStringLiteral("cannot read the metadata"));
            return {};
        }
        image->readMetadata();
        if (!edit(*image, error))
            return {};
        image->writeMetadata();
        Exiv2::BasicIo& io = image->io();
        // read() starts at the current position, so it is set back to the beginning; size() is
        // taken after the write and covers the edited file.
        io.seek(0, Exiv2::BasicIo::beg);
        const Exiv2::DataBuf written = io.read(long(io.size()));
        // The bytes are copied because the exiv2 buffer is freed on return.
        return QByteArray(reinterpret_cast<const char*>(written.pData_), qsizetype(written.size_));
    } catch (const std::exception& e) {
        qCDebug(lcImaging) << "exiv2 refused to write:" << e.what();
        Failed(error, QStringLiteral("cannot write the metadata: %1").arg(QString::fromLocal8Bit(e.what())));
    } catch (...) {
        qCDebug(lcImaging) << "exiv2 refused to write";
        Failed(error, QStringLiteral("cannot write the metadata"));
    }
    return {};
}

} // namespace platform::imaging
