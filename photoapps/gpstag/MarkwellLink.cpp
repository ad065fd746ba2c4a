/*
 * Drives the waypoint control by dispatch names and turns its numbered events into Qt signals.
 * create() loads the control and its stored properties before wrapping it in a link, which
 * subscribes to events for as long as it lives. download() starts a transfer, and once the event
 * with the count has arrived, waypoint() reads the results one index at a time.
 */
#include "photoapps/gpstag/MarkwellLink.h"

#include <QDir>

#include "photoapps/gpstag/GpsTagRules.h"
#include "platform/component/ControlLoader.h"
#include "platform/component/Sinks.h"

namespace photoapps::gpstag {

namespace {

using platform::component::DispId;

const QString kProgId = QStringLiteral("Quorvel.Waypoint");
const QString kLibrary = QStringLiteral("Markwell.so");

// The control's event interface, as its type information numbers it.
constexpr DispId kWaypointStatusEvent = 1;
constexpr DispId kWaypointsDownloadedEvent = 3;

// The properties the window stores for the control: download mode, COM1 to COM4.
const platform::component::PropertyBag kStored = {{QStringLiteral("Mode"), 0}, {QStringLiteral("ComMask"), 15}};

} // namespace

std::unique_ptr<MarkwellLink> MarkwellLink::create(const QString& programFolder, const QString& registryFile,
                                                   QString* error)
{
    platform::component::ControlLoader loader(registryFile);
    platform::component::ControlPtr control = loader.createRegistering(kProgId, QDir(programFolder).filePath(kLibrary));
    if (!control) {
        if (error)
            *error = loader.lastError();
        return nullptr;
    }
    // The properties go in before the link subscribes, so an event raised while loading them
    // reaches no signal.
    control->LoadFromBag(kStored);
    // The constructor is private and out of reach of std::make_unique, hence the plain new.
    return std::unique_ptr<MarkwellLink>(new MarkwellLink(std::move(control)));
}

MarkwellLink::MarkwellLink(platform::component::ControlPtr control)
    : m_control(std::move(control))
{
    // A missing argument reads as an invalid QVariant, giving an empty text or a count of 0. Other
    // event numbers are ignored.
    m_control->AdviseEvents(platform::component::MakeEventSink([this](DispId dispid, const QVariantList& args) {
                                if (dispid == kWaypointStatusEvent)
                                    emit WaypointStatus(args.value(0).toString());
                                else if (dispid == kWaypointsDownloadedEvent)
                                    emit WaypointsDownloaded(args.value(0).toInt());
                            }),
                            &m_cookie);
}

MarkwellLink::~MarkwellLink()
{
    // The sink captures this, so the subscription has to end before the object is gone.
    m_control->UnadviseEvents(m_cookie);
}

DispId MarkwellLink::id(const char* name) const
{
    DispId dispid = 0;
    m_control->GetIDsOfNames(QString::fromLatin1(name), &dispid);
    return dispid;
}

QVariant MarkwellLink::get(const char* name)
{
    QVariant value;
    m_control->getProperty(id(name), &value);
    return value;
}

void MarkwellLink::download()
{
    // Both properties are set before Go on each download, so the mask of 15 loaded at creation
    // gives way to 255.
    m_control->putProperty(id("ComMask"), 255);
    m_control->putProperty(id("Mode"), 0);
    m_control->callMethod(id("Go"), {});
}

markers::MarkerRecord MarkwellLink::waypoint(int index)
{
    // The index selects the waypoint that the four reads below refer to, so it is set first.
    m_control->putProperty(id("WaypointIndex"), index);
    return DownloadedRecord(get("WayName").toString(), get("WayLatitude").toDouble(), get("WayLongitude").toDouble(),
                            get("WayAltitude").toInt(), index);
}

} // namespace photoapps::gpstag
