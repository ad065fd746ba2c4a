#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;

namespace platform::media {

/// Target formats of the convert control, by code.
enum TargetFormat
{
    kTargetAvi = 0,
    kTargetAsf = 1,
    kTargetWave = 2,
    kTargetMpeg1Audio = 3,
};

/// Dialog kinds of the convert control.
enum ConvertDialog
{
    kVideoCompressorDialog = 0,
    kAudioCompressorDialog = 1,
    kTargetFormatDialog = 2,
    kAudioProcessorsDialog = 3,
    kVideoProcessorsDialog = 4,
};

/// The compressors a control offers for one kind of stream, by display name, with one
/// selected (-1: none, the stream is not recompressed).
class CompressorList
{
public:
    CompressorList() = default;
    explicit CompressorList(QStringList names)
        : m_names(std::move(names))
    {
    }

    int count() const { return int(m_names.size()); }
    QString name(int index) const { return m_names.value(index); }
    int selection() const { return m_selection; }
    /// Positions outside the list select none.
    void setSelection(int index) { m_selection = index >= 0 && index < count() ? index : -1; }

private:
    QStringList m_names;
    int m_selection = -1;
};

/// The multimedia convert control: one source file into one target file of a target
/// format, optionally recompressed. start() returns at once; the conversion reports
/// progress, its end or its error as events on the GUI thread. Calls may raise
/// MediaError.
class ConvertControl : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~ConvertControl() override = default;

    virtual void setSourceFile(const QString& path) = 0;
    virtual QString sourceFile() const = 0;
    virtual void setTargetFile(const QString& path) = 0;
    virtual QString targetFile() const = 0;
    virtual void setTargetFormat(int format) = 0;
    virtual int targetFormat() const = 0;

    virtual CompressorList& audioCompressors() = 0;
    virtual CompressorList& videoCompressors() = 0;

    virtual bool dialogAvailable(int kind) const = 0;
    virtual void showDialog(int kind, QWidget* parent) = 0;

    /// Starts converting; raises MediaError when the conversion cannot begin.
    virtual void start() = 0;
    /// Stops a running conversion (its unfinished target is removed); does nothing when
    /// none runs.
    virtual void stop() = 0;

signals:
    void finished();
    void error(int code);
    void progress(int percent);
};

} // namespace platform::media
