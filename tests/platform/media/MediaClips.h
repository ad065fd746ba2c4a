#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

/// Test media made with the ffmpeg command line and read back with ffprobe.
namespace mediaclips {

/// Runs ffmpeg with the arguments (after -y -loglevel error); false when it failed.
bool ffmpeg(const QStringList& arguments);

/// A clip of `seconds` of test picture (320x240, 15 fps) and a 1 kHz tone, in the
/// container and codecs the extension and the extra arguments choose.
bool makeClip(const QString& path, double seconds, const QStringList& codecs, bool video = true, bool audio = true);

/// ffprobe's -show_format -show_streams -count_frames report, empty when it failed.
QJsonObject probe(const QString& path);

/// The first stream of the type ("video"/"audio") in a probe report.
QJsonObject stream(const QJsonObject& report, const QString& type);
int streamCount(const QJsonObject& report, const QString& type);
double duration(const QJsonObject& report);

QByteArray sha256Of(const QString& path);

/// Writes the first `bytes` of `from` to `to`, as a copy cut short; false when it failed.
bool cutCopy(const QString& from, qint64 bytes, const QString& to);
/// Where a packet lies in its file, as ffprobe reads it.
struct PacketSpan
{
    qint64 pos = -1;
    qint64 size = 0;
};
/// The packets of the streams `select` names (ffprobe's -select_streams; empty: all), in
/// the order they are read, with a known position; empty when they could not be read.
QList<PacketSpan> packetSpans(const QString& path, const QString& select = {});
/// The offset just past the `count`th picture of an AVI (its chunk and padding), read with
/// ffprobe; -1 when it could not be read.
qint64 aviPictureEnd(const QString& path, int count);

/// The loudest sample of a file's sound in dB below full scale, as ffmpeg's volumedetect
/// measures it; -999 when it could not be measured.
double maxVolumeDb(const QString& path);

} // namespace mediaclips
