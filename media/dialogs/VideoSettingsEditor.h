#pragma once

#include <QString>
#include <QStringList>

#include "media/common/MediaErrors.h"

class QWidget;

namespace platform {
class SettingsStore;
}
namespace platform::media {
class CaptureControl;
class MovieControl;
} // namespace platform::media

namespace media {

/// What Video Settings works on: the capture window's capture control, a movie control
/// that lists compressors, the capture file path it keeps and stores, the folder its
/// Browse starts in.
struct VideoSettingsContext
{
    platform::media::CaptureControl* capture = nullptr;
    platform::media::MovieControl* lister = nullptr;
    QString* tempVideoFile = nullptr;
    platform::SettingsStore* settings = nullptr;
    QString startFolder;
};

/// Video Settings without its dialog: the compressors and MPEG options chosen for saving
/// movies (the dialog's public values), and every capture setting applied to the capture
/// control as it changes. An audio format the control refuses goes to the error report.
class VideoSettingsEditor
{
public:
    VideoSettingsEditor(VideoSettingsContext context, ErrorReport report);

    QString gAudComp;
    QString gVidComp;
    int gnAudFormat = -1;
    int gnFrameRate = -1;
    int gnChroma = 1;
    int gnAspect = 1;
    int gnVideo = 0;

    QStringList videoCompressors() const;
    QStringList audioCompressors() const;
    /// The audio formats of an audio compressor.
    QStringList audioFormats(const QString& audioCompressor) const;

    /// Which of a compressor's About and Configure dialogs exist.
    struct CodecDialogs
    {
        bool about = false;
        bool configure = false;
    };
    CodecDialogs chooseVideoCompressor(const QString& name);
    CodecDialogs chooseAudioCompressor(const QString& name);
    /// A compressor's dialog (kind 0 video, 1 audio); nothing before one is chosen.
    void showCodecDialog(const QString& name, int kind, int feature, QWidget* owner);

    /// The capture control's values as the dialog starts.
    QString frameRateText() const;
    QString captureFileSizeText() const;
    QString tempVideoFile() const;

    /// The time limit box: applied while "Time Limit" is ticked, 0 when it is cleared.
    void setTimeLimit(bool limited, const QString& text);
    /// Whether sound is captured now (the audio format list follows it).
    bool setCaptureAudio(bool on);
    /// The audio format at `index` of the wave-format list.
    void setAudioFormat(int index);
    void setCaptureFileSize(const QString& text);
    /// A capture file chosen with Browse; the path kept afterwards.
    QString chooseCaptureFile(const QString& chosen);
    /// Keeps the capture file path and stores it in the settings.
    void storeCaptureFile(const QString& path);

private:
    CodecDialogs dialogsOf(const QString& name, int kind) const;

    VideoSettingsContext m_context;
    ErrorReport m_report;
};

} // namespace media
