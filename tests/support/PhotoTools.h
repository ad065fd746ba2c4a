#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QString>
#include <QStringList>

#include "support/OutsideTools.h"
#include "support/QtPrinters.h"

// Runs a reference tool (exiftool, exiv2, dcmdump, vips ...) with an argument list and a
// bounded wait; its standard output, or an empty text when it failed to run.
inline QByteArray runTool(const QString& program, const QStringList& arguments, bool* ok = nullptr)
{
    const testkit::ToolRun run = testkit::RunTool(program, arguments, 60000);
    if (ok)
        *ok = run.ok();
    return run.out;
}

// Writes tags with exiftool in place; true when exiftool updated the file.
inline bool exiftoolWrite(const QString& path, const QStringList& assignments)
{
    bool ok = false;
    runTool("exiftool", QStringList{"-q", "-m", "-overwrite_original"} + assignments + QStringList{path}, &ok);
    return ok;
}

// One tag as exiftool prints it (-s3: the value alone), trailing line end removed.
inline QString exiftoolValue(const QString& path, const QString& tag, bool numeric = false)
{
    QStringList args{"-s3"};
    if (numeric)
        args << "-n";
    args << "-" + tag << path;
    return QString::fromUtf8(runTool("exiftool", args)).trimmed();
}

// A photo with a gradient, so that its pixels are not trivially compressible.
inline bool writePhoto(const QString& path, int width = 64, int height = 48, const char* format = nullptr)
{
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 4 % 256, y * 5 % 256, (x * y) % 256));
    return image.save(path, format, 90);
}

// The same photo converted by vips into a format Qt does not write here (TIFF, GIF).
inline bool writePhotoWithVips(const QString& path, const QString& scratchPng)
{
    if (!writePhoto(scratchPng, 64, 48, "PNG"))
        return false;
    bool ok = false;
    runTool("vips", {"copy", scratchPng, path}, &ok);
    return ok;
}

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The smallest GIF: one pixel, no comment.
inline const QByteArray kTinyGif
    = QByteArray::fromHex("47494638396101000100800000000000ffffff21f90401000000002c00000000010001000002024401003b");

// The file with every metadata block removed by exiftool: the image data alone.
inline QByteArray imageDataHash(const QString& path)
{
    return QCryptographicHash::hash(runTool("exiftool", {"-all=", "-o", "-", path}), QCryptographicHash::Md5);
}
