#pragma once

#include <QSet>
#include <QStringList>

#include "platform/media/convert/ConvertControl.h"

namespace platform::media {

/// A convert control for window tests: it records every call in `calls`, raises from
/// the operation named in `failing`, and lets the test raise its events.
class FakeConvertControl : public ConvertControl
{
    Q_OBJECT

public:
    explicit FakeConvertControl(QStringList audio = {}, QStringList video = {}, QObject* parent = nullptr);

    void setSourceFile(const QString& path) override;
    QString sourceFile() const override { return source; }
    void setTargetFile(const QString& path) override;
    QString targetFile() const override { return target; }
    void setTargetFormat(int format) override;
    int targetFormat() const override { return format; }
    CompressorList& audioCompressors() override { return audio; }
    CompressorList& videoCompressors() override { return video; }
    bool dialogAvailable(int kind) const override { return dialogs.contains(kind); }
    void showDialog(int kind, QWidget* parent) override;
    void start() override;
    void stop() override;

    /// Raises the events as the real control does.
    void reportProgress(int percent) { emit progress(percent); }
    void reportFinished() { emit finished(); }
    void reportError(int code) { emit error(code); }

    QStringList calls;
    QString failing;
    int failNumber = 8;
    QString source;
    QString target;
    int format = -1;
    /// A target format the control keeps no matter what it is given (-1: takes any).
    int forcedFormat = -1;
    CompressorList audio;
    CompressorList video;
    QSet<int> dialogs;

private:
    void record(const QString& call);
};

} // namespace platform::media
