/*
 * Fills one constant table with the control's identity, members, events, property map, categories
 * and browsing data, and hands the same table to each caller. Two functions stored in it work on a
 * live object later: displayString gives the text of the current Mode, and face paints a picture.
 * The dispatch ids tie the parts together: the property map, the categories, the predefined
 * strings and displayString repeat ids from the member list, so a renumbered member must be
 * changed in all of them.
 */
#include "mapcontrols/markwell/MarkwellTable.h"

#include <QPainter>

#include "mapcontrols/markwell/CMarkwell.h"

namespace mapcontrols::markwell {

namespace {

using mapcontrols::CategoryEntry;
using mapcontrols::DispatchTable;
using mapcontrols::MemberEntry;
using mapcontrols::PropertyMapEntry;
using Kind = MemberEntry::Kind;
namespace pc = platform::component;

// The position of a string is the Mode value it belongs to, because displayString indexes the list
// by mode. Reordering it would label uploads as downloads.
const QStringList kModeStrings = {QStringLiteral("0 - Download"), QStringLiteral("1 - Upload")};

pc::HResult displayString(QObject* object, pc::DispId id, QString* text)
{
    // The cast gives null for a null object or one of another class, so neither reaches Mode().
    auto* control = qobject_cast<CMarkwell*>(object);
    if (!control || id != 1)
        return pc::S_FALSE;
    // Mode is not limited to the listed values. With two strings, 0 and 1 pass, while 2 and -1
    // give S_FALSE and leave text untouched.
    const int mode = control->Mode();
    if (mode < 0 || mode >= kModeStrings.size())
        return pc::S_FALSE; // no string of the control's own for other values
    // A null text still gets S_OK, so a caller can ask merely whether a string exists.
    if (text)
        *text = kModeStrings.at(mode);
    return pc::S_OK;
}

// The design-time face: a receiver with its antenna, 24 x 24.
QImage face(QObject*)
{
    QImage image(24, 24, QImage::Format_RGB32);
    // A new QImage of a given size holds uninitialised pixels, so the background has to be painted
    // first.
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(QColor(0, 0, 128), 1));
    p.setBrush(QColor(220, 220, 160));
    // The half-pixel offsets put the one-pixel outline on pixel centres: 6.5 plus 11 ends at 17.5.
    p.drawRoundedRect(QRectF(6.5, 6.5, 11, 15), 2, 2);
    p.drawLine(QPointF(15.5, 6.5), QPointF(15.5, 1.5));
    p.setBrush(QColor(0, 96, 0));
    p.drawRect(QRectF(8.5, 8.5, 7, 5));
    return image;
}

DispatchTable makeTable()
{
    DispatchTable t;
    // Designated initialisers must stay in the order in which ClassIdentity declares its fields.
    // Clients that have stored the class id or the ProgID find the control by these exact values.
    t.identity = mapcontrols::ClassIdentity{
        .libraryId = QStringLiteral("{D0D3C050-44AA-472C-B614-4EF07B2884EE}"),
        .libraryName = QStringLiteral("MARKWELLLib"),
        .libraryHelp = QStringLiteral("Quorvel Markwell Control v1.0"),
        .classId = QStringLiteral("{2769D684-C713-4B96-BF8A-8E8282AB083D}"),
        .coclassName = QStringLiteral("Markwell"),
        .coclassHelp = QStringLiteral("Quorvel Markwell Control "),
        .interfaceName = QStringLiteral("IMarkwell"),
        .interfaceId = QStringLiteral("{7F8BCE53-532B-484E-9A44-99DE6B94A56D}"),
        .interfaceHelp = QStringLiteral("IMarkwell Interface"),
        .eventInterfaceName = QStringLiteral("_IMarkwellEvents"),
        .eventInterfaceId = QStringLiteral("{23EB1A70-612D-4711-B542-EC6805CCE0C4}"),
        .eventsReturnVoid = true,
        .propertiesBindable = false,
        .progId = QStringLiteral("Quorvel.Waypoint.1"),
        .versionIndependentProgId = QStringLiteral("Quorvel.Waypoint"),
        .classText = QStringLiteral("Quorvel Markwell Class "),
        .exportName = QStringLiteral("Markwell.ocx"),
        .miscStatus = 132497,
        .resourceName = QStringLiteral("Markwell"),
    };
    const QString indexHelp = QStringLiteral("Which waypoint in the upload/download list to access");
    t.members = {
        {1, QStringLiteral("Mode"), Kind::Property,
         QStringLiteral("Set to either Upload waypoints to, or Download waypoints from GPS unit")},
        {2, QStringLiteral("AddWaypoint"), Kind::Method, QStringLiteral("Add a waypoint to the upload list")},
        {3, QStringLiteral("RemoveWaypoint"), Kind::Method, QStringLiteral("Remove a waypoint from the upload list")},
        {4, QStringLiteral("Go"), Kind::Method,
         QStringLiteral("Start upload or download, depending upon current Mode")},
        {5, QStringLiteral("WaypointIndex"), Kind::Property, indexHelp},
        {6, QStringLiteral("WayName"), Kind::Property, QStringLiteral("Name of currently indexed waypoint")},
        {7, QStringLiteral("WayComment"), Kind::Property, QStringLiteral("Comment for currently indexed waypoint")},
        {8, QStringLiteral("WayLatitude"), Kind::Property, QStringLiteral("Latitude of currently indexed waypoint")},
        {9, QStringLiteral("WayLongitude"), Kind::Property, QStringLiteral("Longitude of currently indexed waypoint")},
        {10, QStringLiteral("WayAltitude"), Kind::Property,
         QStringLiteral("Altitude (in feet) of currently indexed waypoint")},
        {11, QStringLiteral("waypoint"), Kind::Property,
         QStringLiteral("String description of currently indexed waypoint")},
        {12, QStringLiteral("WaypointCount"), Kind::Property,
         QStringLiteral("Number of waypoints in upload/download list")},
        {13, QStringLiteral("ComMask"), Kind::Property,
         QStringLiteral("Bit mask to control which Com ports are searched, bit 0=Com1, bit 1=Com2, etc.")},
    };
    // Event ids belong to the event interface and count separately, so event 1 does not clash with
    // Mode. Both count events also report failure, as the transfer machine passes -1 when it ends
    // without success.
    t.events = {
        {1, QStringLiteral("WaypointStatus"), QStringLiteral("This event reports status from the control")},
        {2, QStringLiteral("WaypointsUploaded"), QStringLiteral("Reports number of waypoints successfully uploaded")},
        {3, QStringLiteral("WaypointsDownloaded"),
         QStringLiteral("Reports number of waypoints successfully downloaded")},
    };
    // Only these two settings are mapped; the waypoint list and its index are not.
    t.propertyMap = {
        {QStringLiteral("Mode"), PropertyMapEntry::Kind::Dispatch, 1, {}},
        {QStringLiteral("ComMask"), PropertyMapEntry::Kind::Dispatch, 13, {}},
    };
    // Each property appears in exactly one category; the methods 2, 3 and 4 are left out.
    t.categories = {
        CategoryEntry{1, QStringLiteral("Communication"), {1, 13}},
        CategoryEntry{2, QStringLiteral("Waypoint List"), {5, 6, 7, 8, 9, 10, 11, 12}},
    };
    // Keyed by Mode's dispatch id and sharing its strings with displayString, so the text of a
    // current value matches an entry on offer.
    t.predefined = {{1, kModeStrings}};
    t.perPropertyBrowsing = true;
    t.visible = false;
    // Equal to the size of the image that face paints; change both together.
    t.naturalExtentPixels = QSize(24, 24);
    t.displayString = displayString;
    t.face = face;
    return t;
}

} // namespace

const mapcontrols::DispatchTable& MarkwellTable()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const mapcontrols::DispatchTable table = makeTable();
    return table;
}

} // namespace mapcontrols::markwell
