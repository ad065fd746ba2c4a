/*
 * Saves one image under a target name, with or without leave to replace a file there. SaveOutput
 * asks the run's list of written outputs first, then saves, and adds the target only after
 * success. Without replacing, the image is written under a hidden name beside the target and then
 * hard-linked to it.
 */
#include "photoapps/convert/OutputSave.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace photoapps::convert {

namespace {

bool saveTo(platform::imaging::Image& image, const QString& path, const SaveRequest& request)
{
    if (request.stamp)
        return image.saveWithStamp(path, request.formatCode, request.bitsPerPixel, request.quality, request.stampWidth,
                                   request.stampHeight, request.stampBits);
    return image.save(path, request.formatCode, request.bitsPerPixel, request.quality);
}

// Always returns false, so a caller can report and leave in one statement; a null error drops the
// text.
bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// The save itself, with "Overwrite Image" as asked.
bool saveNew(platform::imaging::Image& image, const QString& target, const SaveRequest& request, QString* error)
{
    if (request.replaceExisting)
        return saveTo(image, target, request) || fail(error, image.lastError());
    // An early answer that spares the encoding; the link below is what decides.
    if (QFileInfo::exists(target))
        return fail(error, QStringLiteral("%1 exists and \"Overwrite Image\" is off").arg(target));
    // The temporary file lies in the target's own folder because a hard link cannot cross file
    // systems.
    const QFileInfo info(target);
    const QString temp = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.')
        + QUuid::createUuid().toString(QUuid::Id128).left(12) + QStringLiteral(".part");
    if (!saveTo(image, temp, request)) {
        QFile::remove(temp);
        return fail(error, image.lastError());
    }
    // link() refuses an existing name: a file that appeared meanwhile is kept as well.
    const QByteArray from = QFile::encodeName(temp), to = QFile::encodeName(target);
    const bool linked = ::link(from.constData(), to.constData()) == 0;
    // errno is kept before the removal, which may overwrite it.
    const int code = errno;
    // After a successful link both names lead to the same file, so the target stays.
    QFile::remove(temp);
    if (!linked)
        return fail(error,
                    QStringLiteral("cannot write %1: %2").arg(target, QString::fromLocal8Bit(std::strerror(code))));
    return true;
}

} // namespace

bool SaveOutput(platform::imaging::Image& image, const QString& target, const SaveRequest& request, QString* error)
{
    if (request.written && !request.written->isFree(target, error))
        return false;
    if (!saveNew(image, target, request, error))
        return false;
    if (request.written)
        request.written->add(target);
    return true;
}

} // namespace photoapps::convert
