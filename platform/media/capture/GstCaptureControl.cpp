/*
 * Shows a live picture and records to a file, using one pipeline at a time held in m_pipeline.
 * Applying the selections builds a picture pipeline; start() replaces it with one that writes a
 * temporary file, and a timer then watches for errors and reports progress. stop() or
 * abortRecording() ends the recording, and both bring the live picture back. Frames and the time
 * limit come in through callbacks that post their work to this object's event loop, so pipelines
 * are replaced and the surface is drawn there.
 */
#include "platform/media/capture/GstCaptureControl.h"

#include <QCoreApplication>
#include <QFile>
#include <filesystem>

#include "platform/media/capture/CaptureCompressors.h"
#include "platform/media/capture/CaptureDialogs.h"
#include "platform/media/capture/CapturePipeline.h"
#include "platform/media/common/Guarded.h"

namespace platform::media {

namespace {

constexpr int kPollMs = 200;

// Keeps the device order, so a selection in the list is also an index into the device vector.
QStringList namesOf(const std::vector<CaptureDevice>& devices)
{
    QStringList names;
    for (const CaptureDevice& d : devices)
        names << d.name;
    return names;
}

// Gives nullptr for -1 or an index past the end. The pointer aims into the vector passed in and is
// valid only while that vector is unchanged.
const CaptureDevice* deviceAt(const std::vector<CaptureDevice>& devices, int index)
{
    return index >= 0 && index < int(devices.size()) ? &devices[size_t(index)] : nullptr;
}

} // namespace

GstCaptureControl::GstCaptureControl(QObject* parent)
    : GstCaptureControl(Options(), parent)
{
}

// Members are initialised in declaration order, so m_devices must stay declared before the two
// lists built from its names.
GstCaptureControl::GstCaptureControl(Options options, QObject* parent)
    : CaptureControl(parent)
    , m_options(options)
    , m_devices(options.testDevices)
    , m_surface(new VideoSurface)
    , m_videoDevices(namesOf(m_devices.video()))
    , m_audioDevices(namesOf(m_devices.audio()))
    , m_videoCompressors(DisplayNames(CaptureVideoCompressorTable()))
    , m_audioCompressors(DisplayNames(CaptureAudioCompressorTable()))
{
    m_videoCompressors.setSelection(0);
    // Only configured here: start() runs the timer, and stop() or abortRecording() halts it.
    m_poll.setInterval(kPollMs);
    connect(&m_poll, &QTimer::timeout, this, &GstCaptureControl::poll);
    // The program may end from its main window while a recording runs: the file is
    // finished before the process goes.
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
                [this] { Guarded("finishing a recording at exit", [this] { stop(); }); });
}

GstCaptureControl::~GstCaptureControl()
{
    // Stopping a running recording ends by starting a live picture again, so the pipeline is reset
    // after it. Its frame callback uses m_frameLock and m_lastFrame, which are declared after
    // m_pipeline and would otherwise be destroyed before it.
    Guarded("finishing a recording", [this] { stop(); });
    m_pipeline.reset();
    // The QPointer is null if a parent has already deleted the surface; a surface that still has a
    // parent is left to it.
    if (m_surface && !m_surface->parent())
        delete m_surface;
}

QWidget* GstCaptureControl::videoWidget()
{
    return m_surface;
}

void GstCaptureControl::refreshLines()
{
    const int device = m_videoDevices.selection();
    // Applying the same device again keeps the line the user chose. A change from device 1 to -1
    // finds no device and leaves the list empty.
    if (device == m_linesOf)
        return;
    m_linesOf = device;
    const CaptureDevice* d = deviceAt(m_devices.video(), device);
    m_lines = CompressorList(d ? d->lines : QStringList());
    m_lines.setSelection(0);
}

void GstCaptureControl::applySelections()
{
    // startPicture() would reset m_pipeline, which during a recording is the one writing the file.
    if (m_recording)
        throw MediaError(errors::kBusy, QStringLiteral("The devices cannot change while recording."));
    refreshLines();
    startPicture();
}

// Builds a pipeline that only feeds the surface: the recipe gets no audio source, encoder or file,
// and no limit callback is passed. If it throws, m_pipeline stays null.
void GstCaptureControl::startPicture()
{
    // Released first so that the device is free before it is opened again.
    m_pipeline.reset();
    const CaptureDevice* video = deviceAt(m_devices.video(), m_videoDevices.selection());
    if (!video) {
        if (m_surface)
            m_surface->clearFrame();
        return;
    }
    CaptureRecipe recipe;
    recipe.videoSource = CaptureDevices::makeSource(*video, m_lines.selection());
    recipe.width = m_options.width;
    recipe.height = m_options.height;
    recipe.fps = m_options.fps;
    recipe.tuning = m_tuning;
    if (!recipe.videoSource)
        throw MediaError(errors::kCannotOpen, QStringLiteral("The device %1 is gone.").arg(video->name));
    m_pipeline = std::make_unique<CapturePipeline>(
        recipe, [this](const QImage& f) { takeFrame(f); }, nullptr);
}

// Keeps the frame for stillFrame() under the lock, then hands it to the surface. The lock covers
// only the assignment.
void GstCaptureControl::takeFrame(const QImage& frame)
{
    {
        std::lock_guard lock(m_frameLock);
        m_lastFrame = frame;
    }
    // Widgets may be touched only on the GUI thread, so the drawing is queued to this object's
    // thread. The lambda holds its own QImage, which shares the pixels, and Qt drops the queued
    // call if this object is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this, frame] {
            if (m_surface)
                m_surface->showFrame(frame);
        },
        Qt::QueuedConnection);
}

void GstCaptureControl::setDisplayMode(int mode)
{
    // No overlay hardware: the picture is always drawn as a preview.
    m_displayMode = mode == kDisplayOverlay ? kDisplayOverlay : kDisplayPreview;
}

int GstCaptureControl::capability(int dialog) const
{
    switch (dialog) {
    case kFormatDialog:
    case kDeviceConfigDialog:
        return m_videoDevices.selection() >= 0 ? 1 : 0;
    case kSourceDialog:
        return m_lines.count() > 0 ? 1 : 0;
    case kVideoCompressorPage:
    case kAudioCompressorPage: {
        // TuningOf() needs a tuning to point into, but only whether the list is empty matters
        // here.
        CaptureTuning scratch;
        return TuningOf(pageEncoder(dialog), scratch).empty() ? 0 : 1;
    }
    case kAudioProcessorsPage:
    case kVideoProcessorsPage:
        return 1;
    default:
        return 0;
    }
}

// The encoder whose page the dialog shows.
QByteArray GstCaptureControl::pageEncoder(int dialog) const
{
    // A selection outside the table yields nullptr and so an empty name, for which TuningOf()
    // returns no settings.
    return dialog == kVideoCompressorPage ? EncoderAt(CaptureVideoCompressorTable(), m_videoCompressors.selection())
                                          : EncoderAt(CaptureAudioCompressorTable(), m_audioCompressors.selection());
}

// Settings change the next recording; the live picture follows its own at once.
void GstCaptureControl::showDialog(int dialog, QWidget* parent)
{
    // These three change the source or its format, so they are refused while recording; the
    // compressor and processing pages stay open.
    const bool devices = dialog == kFormatDialog || dialog == kDeviceConfigDialog || dialog == kSourceDialog;
    if (!capability(dialog) || (devices && m_recording))
        throw MediaError(errors::kNotAvailable, QStringLiteral("This dialog is not offered now."));
    bool pictureChanged = false;
    switch (dialog) {
    case kSourceDialog:
        pictureChanged = chooseLine(parent);
        break;
    case kVideoCompressorPage:
    case kAudioCompressorPage:
        // The entries point straight into m_tuning. pictureChanged stays false because the live
        // picture has no encoder.
        ChooseNumbers(parent, QStringLiteral("Compressor Properties"), TuningOf(pageEncoder(dialog), m_tuning));
        break;
    case kAudioProcessorsPage:
        ChooseNumbers(parent, QStringLiteral("Audio Processing"), {{"&Volume (%):", 0, 400, &m_tuning.volumePercent}});
        break;
    case kVideoProcessorsPage:
        pictureChanged = ChooseNumbers(parent, QStringLiteral("Video Processing"),
                                       {{"&Brightness:", -100, 100, &m_tuning.brightness},
                                        {"&Contrast (%):", 0, 200, &m_tuning.contrastPercent},
                                        {"&Saturation (%):", 0, 200, &m_tuning.saturationPercent}});
        break;
    default:
        // Only the format and device configuration dialogs get here, since capability() gives 0
        // for unknown ids and the check above throws.
        pictureChanged = ChooseCaptureFormat(parent, m_options.width, m_options.height, m_options.fps);
        break;
    }
    // During a recording a restart would destroy the pipeline that writes the file. The new values
    // stay in m_tuning until the picture returns after the recording.
    if (pictureChanged && !m_recording)
        startPicture();
}

bool GstCaptureControl::chooseLine(QWidget* parent)
{
    QStringList names;
    for (int i = 0; i < m_lines.count(); ++i)
        names << m_lines.name(i);
    int line = m_lines.selection();
    if (!ChooseInputLine(parent, names, line))
        return false;
    m_lines.setSelection(line);
    return true;
}

void GstCaptureControl::setAudioFormat(int flag)
{
    // Lets through just the powers of two from 1 to 2048, the flags WaveFormatOf() can decode. For
    // 4, 4 & 3 is 0 and it passes; for 6, 6 & 5 is 4 and it is refused, keeping the earlier
    // format.
    if (flag <= 0 || flag > 2048 || (flag & (flag - 1)))
        throw MediaError(errors::kUnsupported, QStringLiteral("The audio format %1 is not offered.").arg(flag));
    m_audioFlag = flag;
}

bool GstCaptureControl::canCapture(int mode) const
{
    const bool video = m_videoDevices.selection() >= 0;
    const bool audio = m_audioDevices.selection() >= 0;
    switch (mode) {
    case kCaptureVideoAndAudio:
        return video && audio;
    case kCaptureVideoOnly:
    // A still comes from stillFrame(); start() refuses this mode.
    case kCaptureStill:
        return video;
    case kCaptureAudioOnly:
        return audio;
    default:
        return false;
    }
}

void GstCaptureControl::start(int mode)
{
    // The checks come before the live pipeline is released, so a start refused by them leaves the
    // picture running.
    if (m_recording)
        throw MediaError(errors::kBusy, QStringLiteral("A recording is running."));
    if (mode == kCaptureStill || !canCapture(mode))
        throw MediaError(errors::kNoSource, QStringLiteral("The devices for this recording are not selected."));
    if (m_file.isEmpty())
        throw MediaError(errors::kNoTarget, QStringLiteral("No capture file is given."));
    m_pipeline.reset(); // a camera opens once: the live picture's pipeline gives way
    CaptureRecipe recipe;
    // canCapture() has made sure that the selections used here are not negative. Audio-only
    // recording leaves the video source unset.
    if (mode != kCaptureAudioOnly)
        recipe.videoSource
            = CaptureDevices::makeSource(m_devices.video()[size_t(m_videoDevices.selection())], m_lines.selection());
    if (mode != kCaptureVideoOnly)
        recipe.audioSource = CaptureDevices::makeSource(m_devices.audio()[size_t(m_audioDevices.selection())], 0);
    recipe.width = m_options.width;
    recipe.height = m_options.height;
    recipe.fps = m_options.fps;
    recipe.wave = WaveFormatOf(m_audioFlag);
    recipe.videoEncoder = EncoderAt(CaptureVideoCompressorTable(), m_videoCompressors.selection());
    recipe.audioEncoder = EncoderAt(CaptureAudioCompressorTable(), m_audioCompressors.selection());
    recipe.timeLimit = m_limit;
    recipe.tuning = m_tuning;
    // For clip.avi the data goes to clip.avi.part, so an earlier clip.avi survives until the new
    // file is whole.
    m_partFile = m_file + QStringLiteral(".part");
    recipe.file = m_partFile;
    // stop() destroys the pipeline, which must not happen inside that pipeline's own callback, so
    // the call is queued.
    auto limitReached = [this] {
        QMetaObject::invokeMethod(
            this, [this] { Guarded("stopping at the time limit", [this] { stop(); }); }, Qt::QueuedConnection);
    };
    try {
        m_pipeline = std::make_unique<CapturePipeline>(
            recipe, [this](const QImage& f) { takeFrame(f); }, limitReached);
    } catch (const MediaError&) {
        // The live picture was given up for this attempt, so it is restarted before the error goes
        // on to the caller.
        QFile::remove(m_partFile);
        Guarded("restarting the live picture", [this] { startPicture(); });
        throw;
    }
    // Set only once the pipeline exists: stop(), poll() and statistics() use m_pipeline without a
    // null check while this is true.
    m_recording = true;
    m_lastStatistics = {};
    m_poll.start();
    emit started();
    emit status(QStringLiteral("Capturing to %1").arg(m_file));
}

void GstCaptureControl::stop()
{
    // Makes repeated calls harmless, such as a queued time limit that arrives after the user has
    // stopped.
    if (!m_recording)
        return;
    m_poll.stop();
    const bool whole = m_pipeline->finish(m_options.finishWaitMs);
    // Read after finish(), so the last data counts, and before the pipeline is gone.
    m_lastStatistics = m_pipeline->statistics();
    m_pipeline.reset();
    m_recording = false;
    std::error_code failed;
    // The error_code form reports a failed rename instead of throwing, so it joins the unfinished
    // file in the branch below.
    if (whole)
        std::filesystem::rename(QFile::encodeName(m_partFile).toStdString(), QFile::encodeName(m_file).toStdString(),
                                failed);
    if (!whole || failed) {
        QFile::remove(m_partFile);
        emit status(QStringLiteral("The capture file could not be finished."));
        emit aborted(errors::kWriteFailed);
    } else {
        // The last poll may be up to 200 ms old, so the final time is sent before ended.
        emit progress(qint32(m_lastStatistics.timeCapturedMs));
        emit status(QStringLiteral("Capture ended"));
        emit ended();
    }
    Guarded("restarting the live picture", [this] { startPicture(); });
}

// Unlike stop(), does not wait for the file to be completed: the pipeline has failed, so the
// partial file is deleted. Expects a running recording, as poll() ensures.
void GstCaptureControl::abortRecording(const QString& reason)
{
    m_poll.stop();
    m_lastStatistics = m_pipeline->statistics();
    m_pipeline.reset();
    m_recording = false;
    QFile::remove(m_partFile);
    emit status(reason);
    emit aborted(errors::kCodecFailed);
    Guarded("restarting the live picture", [this] { startPicture(); });
}

void GstCaptureControl::poll()
{
    if (!m_recording)
        return;
    const QString error = m_pipeline->takeError();
    // An empty string means no error. Otherwise progress goes out in milliseconds, which a qint32
    // can hold for about 24 days.
    if (!error.isEmpty())
        abortRecording(error);
    else
        emit progress(qint32(m_pipeline->recordedMs()));
}

// Reports the configured width, not one measured from a frame, and 0 without a video device.
int GstCaptureControl::naturalWidth() const
{
    return m_videoDevices.selection() >= 0 ? m_options.width : 0;
}

int GstCaptureControl::naturalHeight() const
{
    return m_videoDevices.selection() >= 0 ? m_options.height : 0;
}

QImage GstCaptureControl::stillFrame() const
{
    std::lock_guard lock(m_frameLock);
    return m_lastFrame;
}

CaptureStatistics GstCaptureControl::statistics() const
{
    // m_lastStatistics is cleared at the start and filled only at the end, so a running recording
    // is asked directly.
    return m_recording ? m_pipeline->statistics() : m_lastStatistics;
}

// The settings hold pointers into tuning, which must outlive the returned list. Encoders are
// matched by their GStreamer element names.
std::vector<NumberSetting> TuningOf(const QByteArray& encoder, CaptureTuning& tuning)
{
    if (encoder == "jpegenc")
        return {{"&Quality:", 0, 100, &tuning.jpegQuality}};
    if (encoder == "avenc_mpeg4")
        return {{"&Bit rate (kbit/s):", 100, 20000, &tuning.mpeg4Kbps}};
    if (encoder == "lamemp3enc")
        return {{"&Bit rate (kbit/s):", 8, 320, &tuning.mp3Kbps}};
    return {};
}

WaveFormat WaveFormatOf(int flag)
{
    // Flags 2^k: k / 4 picks 11.025, 22.05 or 44.1 kHz; bit 0 of k stereo, bit 1 16 bits.
    int k = 0;
    while (k < 12 && flag != (1 << k))
        ++k;
    // The flag was none of the twelve powers of two. Returning here also keeps k / 4 within the
    // three rates.
    if (k == 12)
        return {};
    static constexpr int kRates[] = {11025, 22050, 44100};
    // Flag 2048 gives k = 11: 11 / 4 = 2 picks 44100, and both low bits are set, so stereo with 16
    // bits. Flag 32 gives k = 5: 22050, stereo, 8 bits.
    return {kRates[k / 4], (k & 1) ? 2 : 1, (k & 2) ? 16 : 8};
}

} // namespace platform::media
