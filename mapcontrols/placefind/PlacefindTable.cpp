/*
 * Describes the place-name control as data: its identities, members, event, property map and
 * design-time picture. The table is built on the first request and the same object is returned
 * from then on. Its dispatch identifiers come from CGnisControl's enum, which the control also
 * uses in its change notices, so both sides agree on the numbers.
 */
#include "mapcontrols/placefind/PlacefindTable.h"

#include <QPainter>

#include "mapcontrols/placefind/GnisControl.h"

namespace mapcontrols::placefind {

namespace {

using Kind = MemberEntry::Kind;

// The design-time face: a magnifying glass over a place pin, 24 x 24.
QImage placefindFace(QObject*)
{
    // The image's memory starts uninitialised, so the fill has to come before any drawing.
    QImage face(24, 24, QImage::Format_RGB32);
    face.fill(Qt::white);
    QPainter p(&face);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 128), 2));
    p.drawEllipse(QRectF(3, 3, 12, 12));
    // The ring has its centre at (9, 9) and radius 6, so its lower right rim lies near (13.2,
    // 13.2); the handle starts just outside that point.
    p.drawLine(QPointF(13.5, 13.5), QPointF(20, 20));
    // Without this the dot would get the ring's 2-pixel blue outline as well.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 0, 0));
    p.drawEllipse(QRectF(7, 6, 4, 4));
    return face;
}

// The member names match the Q_PROPERTY and invokable names of CGnisControl, so a member added or
// renamed there needs the same change here.
DispatchTable makeTable()
{
    DispatchTable t;
    // COM hosts find a control by its class id and ProgID and keep them in their own files, so
    // changing these texts cuts off existing hosts. Designated initialisers must stay in the order
    // in which ClassIdentity declares its fields.
    t.identity = ClassIdentity{
        .libraryId = QStringLiteral("{68B33199-F204-42E5-A963-8EDB0036F064}"),
        .libraryName = QStringLiteral("PLACEFINDCTLLib"),
        .libraryHelp = QStringLiteral("Quorvel Placefind Control v1.0"),
        .classId = QStringLiteral("{2C35C228-2C73-44B8-9FAC-B7C4D81B0FFA}"),
        .coclassName = QStringLiteral("GnisControl"),
        .coclassHelp = QStringLiteral("Quorvel Placefind Class"),
        .interfaceName = QStringLiteral("IGnisControl"),
        .interfaceId = QStringLiteral("{7EB53184-8331-4254-A4A7-9FB1B69A9E5C}"),
        .interfaceHelp = QStringLiteral("IGnisControl Interface"),
        .eventInterfaceName = QStringLiteral("_IGnisControlEvents"),
        .eventInterfaceId = QStringLiteral("{14D8A20F-3687-493C-8880-598E904C177C}"),
        .eventsReturnVoid = false,
        .propertiesBindable = true,
        .progId = QStringLiteral("PlacefindCtl.GnisControl.1"),
        .versionIndependentProgId = QStringLiteral("PlacefindCtl.GnisControl"),
        .classText = QStringLiteral("Quorvel Placefind Class"),
        .exportName = QStringLiteral("Placefind.ocx"),
        .miscStatus = 132497,
        .resourceName = QStringLiteral("PlacefindCtl"),
    };
    // In slot order: fTopo (9) sits between fCounty and fElevation.
    t.members = {
        {CGnisControl::DispFeatureLimit, QStringLiteral("FeatureLimit"), Kind::Property,
         QStringLiteral("Maximum number of records to find.")},
        {CGnisControl::DispFeatureIndex, QStringLiteral("FeatureIndex"), Kind::Property,
         QStringLiteral("Offset into list of features.")},
        {CGnisControl::DispState, QStringLiteral("fState"), Kind::Property,
         QStringLiteral("Two letter state code of indexed feature.")},
        {CGnisControl::DispName, QStringLiteral("fName"), Kind::Property, QStringLiteral("Name of indexed feature.")},
        {CGnisControl::DispType, QStringLiteral("fType"), Kind::Property, QStringLiteral("Type of indexed feature.")},
        {CGnisControl::DispCounty, QStringLiteral("fCounty"), Kind::Property,
         QStringLiteral("County of indexed feature.")},
        {CGnisControl::DispTopo, QStringLiteral("fTopo"), Kind::Property,
         QStringLiteral("USGS quad name indexed feature resides in.")},
        {CGnisControl::DispElevation, QStringLiteral("fElevation"), Kind::Property,
         QStringLiteral("Elevation of indexed feature.")},
        {CGnisControl::DispLatitude, QStringLiteral("fLatitude"), Kind::Property,
         QStringLiteral("Latitude of indexed feature.")},
        {CGnisControl::DispLongitude, QStringLiteral("fLongitude"), Kind::Property,
         QStringLiteral("Longitude of indexed feature.")},
        {CGnisControl::DispSearch, QStringLiteral("Search"), Kind::Method, QStringLiteral("Search string.")},
    };
    // SearchComplete has the same number, 200, as the Search method. They do not clash because
    // methods and events belong to different interfaces and are listed apart.
    t.events
        = {{CGnisControl::DispSearchComplete, QStringLiteral("SearchComplete"), QStringLiteral("Search complete.")}};
    // Only the two writable properties are listed; the f* values are results of a search and have
    // no setter.
    t.propertyMap = {
        {QStringLiteral("FeatureLimit"), PropertyMapEntry::Kind::Dispatch, CGnisControl::DispFeatureLimit, {}},
        {QStringLiteral("FeatureIndex"), PropertyMapEntry::Kind::Dispatch, CGnisControl::DispFeatureIndex, {}},
    };
    t.categories
        = {{1, QStringLiteral("Feature Settings"), {CGnisControl::DispFeatureLimit, CGnisControl::DispFeatureIndex}}};
    t.perPropertyBrowsing = false;
    t.visible = false;
    // The same size as the image placefindFace draws; change both together.
    t.naturalExtentPixels = QSize(24, 24);
    // Stores the function itself; nothing is painted while the table is built.
    t.face = placefindFace;
    return t;
}

} // namespace

const DispatchTable& PlacefindTable()
{
    // Initialised on the first call, even when several threads arrive at once, and independent of
    // the order in which other static objects are set up.
    static const DispatchTable table = makeTable();
    return table;
}

} // namespace mapcontrols::placefind
