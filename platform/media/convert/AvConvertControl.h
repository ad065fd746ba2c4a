#pragma once

#include <atomic>
#include <memory>
#include <thread>

#include "platform/media/convert/ConvertControl.h"

namespace platform::imaging {
class NamedTemporary;
}

namespace platform::media {

/// The convert control on FFmpeg's libraries. The conversion runs on a worker thread
/// into a hidden temporary file beside the target; only a conversion that ended well is
/// renamed onto the target, on the GUI thread, so a cancelled or failed one leaves the
/// target as it was. Stopping, or destroying the control (as when the program closes),
/// cancels the worker and removes its temporary file. The control holds its temporary file
/// while it lives; those of conversions that were killed, which nobody holds, the next
/// conversion to the same target removes.
class AvConvertControl : public ConvertControl
{
    Q_OBJECT

public:
    explicit AvConvertControl(QObject* parent = nullptr);
    ~AvConvertControl() override;

    void setSourceFile(const QString& path) override { m_source = path; }
    QString sourceFile() const override { return m_source; }
    void setTargetFile(const QString& path) override { m_target = path; }
    QString targetFile() const override { return m_target; }
    void setTargetFormat(int format) override;
    int targetFormat() const override { return m_format; }

    CompressorList& audioCompressors() override { return m_audio; }
    CompressorList& videoCompressors() override { return m_video; }

    bool dialogAvailable(int kind) const override;
    void showDialog(int kind, QWidget* parent) override;

    void start() override;
    void stop() override;

    bool isRunning() const { return m_worker.joinable(); }
    /// The temporary file of the running conversion ("" when none).
    QString temporaryFile() const;

private:
    void check() const;
    void createTemporary();
    void post(int generation, std::function<void()> event);
    void conversionEnded(int generation, bool completed, int failure);
    void joinWorker();
    void removeTemporary();

    QString m_source;
    QString m_target;
    int m_format = kTargetAvi;
    CompressorList m_audio;
    CompressorList m_video;
    std::thread m_worker;
    std::atomic<bool> m_cancel{false};
    std::unique_ptr<imaging::NamedTemporary> m_temporary;
    int m_generation = 0;
};

} // namespace platform::media
