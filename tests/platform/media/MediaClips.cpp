#include "MediaClips.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

namespace mediaclips {

bool ffmpeg(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("ffmpeg"), QStringList{"-y", "-loglevel", "error"} + arguments);
    return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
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
    QProcess process;
    process.start(QStringLiteral("ffprobe"),
                  {"-v", "error", "-count_frames", "-show_format", "-show_streams", "-of", "json", path});
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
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

} // namespace mediaclips
