/*
 * Drives the ffmpeg and ffprobe command-line tools and turns their output into values a test can
 * compare. Clips are made through ffmpeg(), on which makeClip() builds. One probe() report serves
 * stream(), streamCount() and duration(), which run no tool themselves. packetSpans() finds byte
 * offsets, from which aviPictureEnd() works out where a picture ends, and cutCopy() cuts at such
 * an offset.
 */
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
    // The -ac 2 follows the last input, so it is an output option and makes the mono tone stereo.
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
    // ffprobe writes the duration as a JSON string, so it is parsed here; a missing one gives 0.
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
    // A source shorter than `bytes` fails the size check, and so does the -1 of aviPictureEnd(),
    // for which read() returns nothing.
    return start.size() == bytes && cut.write(start) == bytes;
}

QList<PacketSpan> packetSpans(const QString& path, const QString& select)
{
    QStringList args{"-v", "error", "-show_entries", "packet=pos,size", "-of", "csv=p=0", path};
    if (!select.isEmpty())
        args << "-select_streams" << select;
    const testkit::ToolRun run = testkit::RunTool(QStringLiteral("ffprobe"), args, 60000);
    QList<PacketSpan> spans;
    if (!run.ok())
        return spans;
    for (const QByteArray& line : run.out.split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split(',');
        bool known = false;
        // ffprobe prints the size before the position, whatever order was asked for: "301,1000" is
        // 301 bytes at offset 1000. A position of N/A does not parse, and the packet is left out.
        const qint64 pos = fields.size() == 2 ? fields[1].toLongLong(&known) : -1;
        if (known)
            spans.append({pos, fields[0].toLongLong()});
    }
    return spans;
}

qint64 aviPictureEnd(const QString& path, int count)
{
    const QList<PacketSpan> pictures = packetSpans(path, QStringLiteral("v"));
    if (count < 1 || count > pictures.size())
        return -1;
    // A chunk is its 8-byte header and its data, padded to an even length.
    const qint64 end = pictures[count - 1].pos + 8 + pictures[count - 1].size;
    // A picture of 301 bytes at 1000 ends at 1309, and its padding byte makes that 1310.
    return end + (end % 2);
}

double maxVolumeDb(const QString& path)
{
    // volumedetect reports in ffmpeg's log on the error stream, which the -loglevel error of
    // ffmpeg() would silence, so the tool is run directly.
    const testkit::ToolRun run = testkit::RunTool(
        QStringLiteral("ffmpeg"), {"-hide_banner", "-i", path, "-af", "volumedetect", "-f", "null", "-"}, 30000);
    const QRegularExpressionMatch match
        = QRegularExpression("max_volume: (-?[0-9.]+) dB").match(QString::fromUtf8(run.err));
    return match.hasMatch() ? match.captured(1).toDouble() : -999;
}

} // namespace mediaclips
