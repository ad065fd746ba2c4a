#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

/// Test files made on the spot, and the reference tools that check what we write.
namespace fixtures {

/// A colourful test picture (gradients, so that every encoder has work to do).
QImage Picture(int width, int height);
/// A picture of random pixels (the same for a seed), which no encoder packs small.
QImage Noise(int width, int height, quint32 seed = 7);

/// Runs a tool with an argument list (never a shell); its standard output, trimmed.
/// Fails the current test when the tool does not finish in time.
QString Run(const QString& program, const QStringList& arguments, int* exitCode = nullptr);

/// Raw standard output of a tool.
QByteArray RunBinary(const QString& program, const QStringList& arguments, int* exitCode = nullptr);

/// One tag as exiftool reports it (-s3; numeric with raw=true).
QString ExifTool(const QString& path, const QString& tag, bool raw = false);
/// Writes tags with exiftool, in place: {"-Artist=me", ...}.
void ExifToolWrite(const QString& path, const QStringList& assignments);
/// One key as the exiv2 tool reports it ("exiv2 -g key -Pv").
QString Exiv2Value(const QString& path, const QString& key);

QByteArray ReadAll(const QString& path);
void WriteAll(const QString& path, const QByteArray& bytes);

/// The entropy-coded data of a JPEG: everything from the first scan on.
QByteArray JpegScanData(const QByteArray& jpeg);
/// The concatenated IDAT chunks of a PNG.
QByteArray PngImageData(const QByteArray& png);

} // namespace fixtures
