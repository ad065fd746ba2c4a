/*
 * Carries out the video settings without any widgets. Compressor lists and codec dialogs come from
 * the context's lister control, while capture settings go straight to its capture control, so no
 * later apply step exists. The context holds raw pointers, used here without a null check except
 * for the settings store, so the objects behind them have to outlive the editor. The capture path
 * lives in the caller's string: choosing a file updates it, and storing one also writes it to the
 * settings.
 */
#include "media/dialogs/VideoSettingsEditor.h"

#include "media/common/NumberText.h"
#include "platform/media/capture/CaptureControl.h"
#include "platform/media/common/Guarded.h"
#include "platform/media/movie/MovieControl.h"
#include "platform/settings/SettingsStore.h"

namespace media {

using namespace platform::media;

VideoSettingsEditor::VideoSettingsEditor(VideoSettingsContext context, ErrorReport report)
    : m_context(std::move(context))
    , m_report(std::move(report))
{
}

QStringList VideoSettingsEditor::videoCompressors() const
{
    return m_context.lister->videoCompressors();
}

QStringList VideoSettingsEditor::audioCompressors() const
{
    return m_context.lister->audioCompressors();
}

QStringList VideoSettingsEditor::audioFormats(const QString& audioCompressor) const
{
    return m_context.lister->audioFormats(audioCompressor);
}

VideoSettingsEditor::CodecDialogs VideoSettingsEditor::dialogsOf(const QString& name, int kind) const
{
    // The lister answers with an integer, and anything other than 0 counts as the dialog being
    // there.
    return {m_context.lister->compressorHasDialog(name, kind, kCompressorAbout) != 0,
            m_context.lister->compressorHasDialog(name, kind, kCompressorConfigure) != 0};
}

VideoSettingsEditor::CodecDialogs VideoSettingsEditor::chooseVideoCompressor(const QString& name)
{
    gVidComp = name;
    return dialogsOf(name, 0);
}

VideoSettingsEditor::CodecDialogs VideoSettingsEditor::chooseAudioCompressor(const QString& name)
{
    gAudComp = name;
    return dialogsOf(name, 1);
}

void VideoSettingsEditor::showCodecDialog(const QString& name, int kind, int feature, QWidget* owner)
{
    if (name.isEmpty())
        return; // no compressor chosen yet: nothing to ask about
    Guarded("a compressor's dialog", [&] { m_context.lister->showCompressorDialog(owner, name, kind, feature); });
}

QString VideoSettingsEditor::frameRateText() const
{
    return LocaleNumber(m_context.capture->frameRate());
}

QString VideoSettingsEditor::captureFileSizeText() const
{
    return QString::number(m_context.capture->captureFileSize());
}

QString VideoSettingsEditor::tempVideoFile() const
{
    return *m_context.tempVideoFile;
}

void VideoSettingsEditor::setTimeLimit(bool limited, const QString& text)
{
    // An unlimited capture is sent as 0 whatever the text holds. Clamping comes after rounding, so
    // the control gets a whole number within 32 bits.
    m_context.capture->setTimeLimit(limited ? double(ClampToInt32(RoundHalfEven(LeadingNumber(text)))) : 0);
}

bool VideoSettingsEditor::setCaptureAudio(bool on)
{
    m_context.capture->setCaptureAudio(on);
    // Read back instead of returning `on`, so the caller follows the state the control really
    // ended in.
    return m_context.capture->captureAudio();
}

void VideoSettingsEditor::setAudioFormat(int index)
{
    // The list position becomes a single-bit flag: index 4 gives 1 << 4 = 16. The index must not
    // be negative, since such a shift is undefined.
    ReportErrors(m_report, [&] { m_context.capture->setAudioFormat(1 << index); });
}

void VideoSettingsEditor::setCaptureFileSize(const QString& text)
{
    m_context.capture->setCaptureFileSize(ClampToInt32(RoundHalfEven(LeadingNumber(text))));
}

QString VideoSettingsEditor::chooseCaptureFile(const QString& chosen)
{
    // An empty choice changes nothing, and the path already kept is returned.
    if (!chosen.isEmpty()) {
        Guarded("setting the capture file", [&] { m_context.capture->setCaptureFile(chosen); });
        *m_context.tempVideoFile = chosen;
    }
    return *m_context.tempVideoFile;
}

void VideoSettingsEditor::storeCaptureFile(const QString& path)
{
    *m_context.tempVideoFile = path;
    // The store is optional; without one the path is kept in memory only.
    if (m_context.settings)
        m_context.settings->set(QStringLiteral("VideoSettings"), QStringLiteral("gTempVideoFile"), path);
}

} // namespace media
