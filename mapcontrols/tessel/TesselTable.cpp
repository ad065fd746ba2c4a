/*
 * Describes the map control as data: identity, members, events, property map and browsing lists,
 * gathered in one DispatchTable. makeTable fills it and TesselTable hands out the single shared
 * instance. Two functions in the table, displayString and face, work on a live object instead:
 * they cast the QObject they are given to CMapControl and read its current state. The string lists
 * serve twice, as the predefined choices and as the text displayString returns, so both show the
 * same wording.
 */
#include "mapcontrols/tessel/TesselTable.h"

#include "mapcontrols/tessel/MapControl.h"
#include "platform/component/HResult.h"

namespace mapcontrols::tessel {
namespace {

using mapcontrols::DispatchTable;
using mapcontrols::MemberEntry;
using mapcontrols::PropertyMapEntry;
using Kind = MemberEntry::Kind;
namespace pc = platform::component;

const QString kStockColourPage = QStringLiteral("{7EBDAAE1-8120-11CF-899F-00AA00688B10}");

// displayString uses the property's value as the index into these lists, so the string for value n
// must stay at position n. The scale doubles with each step, as in MetresPerPixelOfZoom: zoom 3 is
// 1 << 3 = 8 metres.
const QStringList kZoomStrings
    = {"0 - 1 meter per pixel", "1 - 2 meters per pixel", "2 - 4 meters per pixel", "3 - 8 meters per pixel"};
const QStringList kStyleStrings = {"0 - Aerial", "1 - Topo"};
// The positions match the shape numbers in LoadMarkerBitmap; a new shape needs a case there, a
// string here and a higher kMarkerShapeCount.
const QStringList kShapeStrings = {"0 - None", "1 - Small circle", "2 - Big circle", "3 - Check", "4 - X", "5 - Cross"};

// The text a property browser shows for a property's current value.
pc::HResult displayString(QObject* object, pc::DispId id, QString* text)
{
    // The cast gives null for a null object or one of another class, which ends in E_FAIL before
    // anything is read.
    auto* map = qobject_cast<CMapControl*>(object);
    if (!map)
        return pc::E_FAIL;
    // A null text pointer is allowed: a value in range still returns S_OK, with nothing written. A
    // value outside the list, such as zoom 4, leaves the caller's string untouched, and the result
    // then depends on whether that string was already set.
    auto listed = [text](const QStringList& strings, int value) {
        if (value >= 0 && value < strings.size()) {
            if (text)
                *text = strings.at(value);
            return pc::S_OK;
        }
        // No new string: fine when the caller's argument already holds one.
        return (text && !text->isNull()) ? pc::S_OK : pc::E_OUTOFMEMORY;
    };
    switch (id) {
    case dispid::Map_Zoom:
        return listed(kZoomStrings, map->Map_Zoom());
    case dispid::Marker_Shape:
        return listed(kShapeStrings, map->Marker_Shape());
    case dispid::Map_Style:
        // Any style other than 0 shows as "1 - Topo", so the index stays within the two strings
        // whatever the value is.
        if (text)
            *text = kStyleStrings.at(map->Map_Style() == 0 ? 0 : 1);
        return pc::S_OK;
    default:
        // Not an error: S_FALSE marks a property without a text of its own here, such as
        // Marker_Color.
        return pc::S_FALSE;
    }
}

// The design-time face is the map itself.
QImage face(QObject* object)
{
    // An object of another class gives a null image instead of a failure code.
    auto* map = qobject_cast<CMapControl*>(object);
    return map ? map->engine().picture() : QImage();
}

DispatchTable makeTable()
{
    DispatchTable t;
    // Designated initialisers must follow the order in which ClassIdentity declares its fields; a
    // field left out takes its default value.
    t.identity = mapcontrols::ClassIdentity{
        .libraryId = QStringLiteral("{EC776BEB-9980-4A63-A9BE-52A9F2079E86}"),
        .libraryName = QStringLiteral("TESSELCTLLib"),
        .libraryHelp = QStringLiteral("Quorvel Tessel Control v1.0"),
        .classId = QStringLiteral("{227AA717-B439-4F43-8919-250C9C7A37A2}"),
        .coclassName = QStringLiteral("MapControl"),
        .coclassHelp = QStringLiteral("Quorvel Tessel Class"),
        .interfaceName = QStringLiteral("IMapControl"),
        .interfaceId = QStringLiteral("{F65CCD15-4A23-44A6-8942-11E2D71F4CEE}"),
        .interfaceHelp = QStringLiteral("IMapControl Interface"),
        .eventInterfaceName = QStringLiteral("_IMapControlEvents"),
        .eventInterfaceId = QStringLiteral("{099C784A-E601-43CA-A471-2DF07B733F45}"),
        .eventsReturnVoid = false,
        .propertiesBindable = true,
        .progId = QStringLiteral("TesselCtl.MapControl.1"),
        .versionIndependentProgId = QStringLiteral("TesselCtl.MapControl"),
        .classText = QStringLiteral("Quorvel Tessel Class"),
        .exportName = QStringLiteral("TesselCtl.DLL"),
        .miscStatus = 131473,
        .resourceName = QStringLiteral("TesselCtl"),
    };
    // Each entry ties a dispatch id to the name and help text of a property or method. The ids
    // come from the dispid constants, which the property map, categories, predefined lists and
    // displayString use as well, so one constant keeps all of them in step.
    t.members = {
        {dispid::Map_Zoom, QStringLiteral("Map_Zoom"), Kind::Property, QStringLiteral("Meters per pixel.")},
        {dispid::Map_Style, QStringLiteral("Map_Style"), Kind::Property,
         QStringLiteral("Aerial or topographical map.")},
        {dispid::Marker_Shape, QStringLiteral("Marker_Shape"), Kind::Property,
         QStringLiteral("Shape of marker for point.")},
        {dispid::Marker_Color, QStringLiteral("Marker_Color"), Kind::Property,
         QStringLiteral("Color for point marker.")},
        {dispid::LowLeft_Latitude, QStringLiteral("LowLeft_Latitude"), Kind::Property,
         QStringLiteral("Latitude of lower left corner.")},
        {dispid::LowLeft_Longitude, QStringLiteral("LowLeft_Longitude"), Kind::Property,
         QStringLiteral("Longitude of lower left corner.")},
        {dispid::UpRight_Latitude, QStringLiteral("UpRight_Latitude"), Kind::Property,
         QStringLiteral("Latitude of upper right corner")},
        {dispid::UpRight_Longitude, QStringLiteral("UpRight_Longitude"), Kind::Property,
         QStringLiteral("Longitude of upper right corner.")},
        {dispid::AddPoint, QStringLiteral("AddPoint"), Kind::Method, QStringLiteral("Add point to list.")},
        {dispid::SetCenter, QStringLiteral("SetCenter"), Kind::Method,
         QStringLiteral("Sets center coordinates of map")},
        {dispid::DrawMap, QStringLiteral("DrawMap"), Kind::Method, QStringLiteral("Draw map")},
        {dispid::SaveToFile, QStringLiteral("SaveToFile"), Kind::Method, QStringLiteral("Save map to file")},
        {dispid::ClearPoints, QStringLiteral("ClearPoints"), Kind::Method, QStringLiteral("Clear all points.")},
    };
    t.events = {
        {dispid::OnLeftClick, QStringLiteral("OnLeftClick"), QStringLiteral("Left mouse button pressed.")},
        {dispid::MapResult, QStringLiteral("MapResult"), QStringLiteral("MapResult")},
        {dispid::OnRightClick, QStringLiteral("OnRightClick"), QStringLiteral("Right mouse button pressed.")},
    };
    // The two extent entries are told apart by their kind and carry id 0, since they name no
    // member from the list above. The four corner coordinates are members but have no entry here.
    // Only Marker_Color names a property page.
    t.propertyMap = {
        {QStringLiteral("_cx"), PropertyMapEntry::Kind::RawExtentX, 0, {}},
        {QStringLiteral("_cy"), PropertyMapEntry::Kind::RawExtentY, 0, {}},
        {QStringLiteral("Map_Zoom"), PropertyMapEntry::Kind::Dispatch, dispid::Map_Zoom, {}},
        {QStringLiteral("Map_Style"), PropertyMapEntry::Kind::Dispatch, dispid::Map_Style, {}},
        {QStringLiteral("Marker_Shape"), PropertyMapEntry::Kind::Dispatch, dispid::Marker_Shape, {}},
        {QStringLiteral("Marker_Color"), PropertyMapEntry::Kind::Dispatch, dispid::Marker_Color, kStockColourPage},
    };
    // Properties refer to their category by id, and the numbers 1 and 2 must stay distinct.
    t.categories = {
        {1, QStringLiteral("Map Settings"), {dispid::Map_Zoom, dispid::Map_Style}},
        {2, QStringLiteral("Marker Settings"), {dispid::Marker_Shape, dispid::Marker_Color}},
    };
    // Marker_Color has no list because its value is a free colour, not one of a few choices.
    t.predefined = {
        {dispid::Map_Zoom, kZoomStrings},
        {dispid::Map_Style, kStyleStrings},
        {dispid::Marker_Shape, kShapeStrings},
    };
    t.perPropertyBrowsing = true;
    t.visible = true;
    t.naturalExtentPixels = QSize(200, 200);
    // Plain function pointers: the table holds no object, so the one instance can serve every
    // control.
    t.displayString = displayString;
    t.face = face;
    return t;
}

} // namespace

const DispatchTable& TesselTable()
{
    // Built on the first call and kept from then on, so the returned reference stays valid for
    // callers. The language makes this initialisation run once even with several threads. The
    // string constants above must already be constructed by the time of that first call.
    static const DispatchTable table = makeTable();
    return table;
}

} // namespace mapcontrols::tessel
