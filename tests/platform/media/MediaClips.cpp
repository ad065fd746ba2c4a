#include "MediaClips.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include "support/OutsideTools.h"

namespace mediaclips {

bool ffmpeg(const QStringList& arguments)
{
    return testkit::RunTool(QStringLiteral("ffmpeg"), QStringList{"-y", "-loglevel", "error"} + arguments).ok();
}

bool makeClip(const QString& path, double seconds, const QStringList& codecs, bool video, bool audio)
{
    QStringList args;
    const QString length = QString::number(seconds);
    if (video)
        args << "-f"
             << "lavfi"
             << "-i" << QStringLiteral("testsrc=size=320x240:rate=15:duration=%1").arg(length);
    if (audio)
        args << "-f"
             << "lavfi"
             << "-i" << QStringLiteral("sine=frequency=1000:sample_rate=44100:duration=%1").arg(length) << "-ac"
             << "2";
    return ffmpeg(args + codecs + QStringList{path});
}

QJsonObject probe(const QString& path)
{
    const testkit::ToolRun run
        = testkit::RunTool(QStringLiteral("ffprobe"),
                           {"-v", "error", "-count_frames", "-show_format", "-show_streams", "-of", "json", path});
    return run.ok() ? QJsonDocument::fromJson(run.out).object() : QJsonObject();
}

QJsonObject stream(const QJsonObject& report, const QString& type)
{
    for (const QJsonValue& s : report.value("streams").toArray())
        if (s.toObject().value("codec_type").toString() == type)
            return s.toObject();
    return {};
}

int streamCount(const QJsonObject& report, const QString& type)
{
    int count = 0;
    for (const QJsonValue& s : report.value("streams").toArray())
        count += s.toObject().value("codec_type").toString() == type ? 1 : 0;
    return count;
}

double duration(const QJsonObject& report)
{
    return report.value("format").toObject().value("duration").toString().toDouble();
}

QByteArray sha256Of(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result();
}

bool cutCopy(const QString& from, qint64 bytes, const QString& to)
{
    QFile whole(from);
    QFile cut(to);
    if (!whole.open(QIODevice::ReadOnly) || !cut.open(QIODevice::WriteOnly))
        return false;
    const QByteArray start = whole.read(bytes);
    return start.size() == bytes && cut.write(start) == bytes;
}

qint64 aviPictureEnd(const QString& path, int count)
{
    const testkit::ToolRun run = testkit::RunTool(
        QStringLiteral("ffprobe"),
        {"-v", "error", "-select_streams", "v", "-show_entries", "packet=pos,size", "-of", "csv=p=0", path}, 60000);
    if (!run.ok())
        return -1;
    const QList<QByteArray> lines = run.out.split('\n');
    if (count < 1 || count > lines.size())
        return -1;
    const QList<QByteArray> fields = lines[count - 1].split(',');
    if (fields.size() != 2)
        return -1;
    // A chunk is its 8-byte header and its data, padded to an even length.
    const qint64 end = fields[1].toLongLong() + 8 + fields[0].toLongLong();
    return end + (end % 2);
}

double maxVolumeDb(const QString& path)
{
    const testkit::ToolRun run = testkit::RunTool(
        QStringLiteral("ffmpeg"), {"-hide_banner", "-i", path, "-af", "volumedetect", "-f", "null", "-"}, 30000);
    const QRegularExpressionMatch match
        = QRegularExpression("max_volume: (-?[0-9.]+) dB").match(QString::fromUtf8(run.err));
    return match.hasMatch() ? match.captured(1).toDouble() : -999;
}

} // namespace mediaclips
