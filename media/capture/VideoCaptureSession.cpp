/*
 * Wraps the capture control for the capture-only window and converts the window's place between
 * pixels and stored twips. Starting and stopping by the user go through the error report, and the
 * other guarded calls fail without a message to the user. The place functions are static and use
 * only the settings store, so they need no capture control.
 */
#include "media/capture/VideoCaptureSession.h"

#include <QLocale>

#include "media/common/NumberText.h"
#include "platform/media/common/Guarded.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/WindowPlacement.h"

namespace media {

using namespace platform::media;

namespace {

const QString kSection = QStringLiteral("VideoCapture");

struct StoredValue
{
    const char* key;
    int defaultTwips;
};
constexpr StoredValue kTop{"Me.TOp", 180};
constexpr StoredValue kLeft{"Me.Left", 180};
constexpr StoredValue kHeight{"Me.Height", 6730};
constexpr StoredValue kWidth{"Me.Width", 7320};

// Reads one stored number in the system's locale. A missing key yields the default through get(),
// and text that is not a number yields it through `ok`, so the caller gets a usable value either
// way.
int twips(const platform::SettingsStore& store, const StoredValue& value)
{
    bool ok = false;
    const double read = QLocale::system().toDouble(
        store.get(kSection, QLatin1String(value.key), QString::number(value.defaultTwips)), &ok);
    return ok ? int(RoundHalfEven(read)) : value.defaultTwips;
}

} // namespace

VideoCaptureSession::VideoCaptureSession(std::unique_ptr<CaptureControl> control, ErrorReport report)
    : m_control(std::move(control))
    , m_report(std::move(report))
{
}

void VideoCaptureSession::record()
{
    ReportErrors(m_report, [this] {
        // Asked at each start, because the answer depends on the devices selected at that moment.
        const bool withSound = m_control->canCapture(kCaptureVideoAndAudio);
        m_control->start(withSound ? kCaptureVideoAndAudio : kCaptureVideoOnly);
    });
}

void VideoCaptureSession::stop()
{
    ReportErrors(m_report, [this] { m_control->stop(); });
}

void VideoCaptureSession::finish()
{
    // Unlike stop(), a failure here does not go to the error report, since the window is already
    // closing.
    Guarded("finishing the recording", [this] { m_control->stop(); });
}

void VideoCaptureSession::setDisplay(int option)
{
    Guarded("the display mode", [&] { m_control->setDisplayMode(option == 0 ? kDisplayPreview : kDisplayOverlay); });
}

void VideoCaptureSession::showDialog(int dialog, QWidget* parent)
{
    Guarded("the device's dialog", [&] { m_control->showDialog(dialog, parent); });
}

QString VideoCaptureSession::chooseCaptureFile(const QString& chosen)
{
    // An empty name leaves the control as it is. The name returned is read from the control, so if
    // the control refuses the new file the caller still shows the one in force.
    if (!chosen.isEmpty())
        Guarded("the capture file", [&] { m_control->setCaptureFile(chosen); });
    return m_control->captureFile();
}

QImage VideoCaptureSession::snapshot() const
{
    return m_control->stillFrame();
}

QRect VideoCaptureSession::storedPlace(const platform::SettingsStore& store, QSize screen)
{
    const QRect stored(twips(store, kLeft) / platform::kTwipsPerPixel, twips(store, kTop) / platform::kTwipsPerPixel,
                       twips(store, kWidth) / platform::kTwipsPerPixel,
                       twips(store, kHeight) / platform::kTwipsPerPixel);
    // An empty size means the screen is not known, and the place is then used unchanged.
    return screen.isEmpty() ? stored : platform::FitToScreen(stored, screen);
}

void VideoCaptureSession::storePlace(platform::SettingsStore& store, const QRect& place)
{
    // The batch object lives until the function returns, so it spans all four set() calls.
    auto batch = store.batch();
    // Pixels are multiplied by the same factor storedPlace divides by, so a place comes back
    // unchanged unless it has to be fitted to the screen.
    for (auto [value, pixels] :
         {std::pair{kTop, place.y()}, {kLeft, place.x()}, {kHeight, place.height()}, {kWidth, place.width()}})
        store.set(kSection, QLatin1String(value.key), LocaleNumber(pixels * platform::kTwipsPerPixel));
}

} // namespace media
