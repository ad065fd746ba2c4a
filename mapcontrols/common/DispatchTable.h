#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

#include "platform/component/HResult.h"

class QObject;

namespace mapcontrols {

using platform::component::DispId;
using platform::component::HResult;

/// The identities of a control class: what registration writes and what the type library
/// held. Texts are kept exactly, trailing blanks included.
struct ClassIdentity
{
    QString libraryId;   // LIBID, in braces
    QString libraryName; // "PLACEFINDCTLLib"
    QString libraryHelp; // "Quorvel Placefind Control v1.0"
    QString classId;     // CLSID, in braces
    QString coclassName; // "GnisControl"
    QString coclassHelp;
    QString interfaceName; // "IGnisControl"
    QString interfaceId;
    QString interfaceHelp;
    QString eventInterfaceName; // "_IGnisControlEvents"
    QString eventInterfaceId;
    bool eventsReturnVoid = false;   // event methods declared returning nothing
    bool propertiesBindable = false; // bindable and request-edit on every accessor
    QString progId;                  // versioned, "PlacefindCtl.GnisControl.1"
    QString versionIndependentProgId;
    QString classText;  // registry default value
    QString exportName; // "Placefind.ocx"
    unsigned long miscStatus = 0;
    QString resourceName; // resource string 100
};

/// A member of the default interface. name is the Qt member's name on the control object:
/// a Q_PROPERTY for properties (no WRITE: read-only), a Q_INVOKABLE for methods.
struct MemberEntry
{
    enum class Kind
    {
        Property,
        Method
    };
    DispId dispid;
    QString name;
    Kind kind;
    QString help;
};

/// An event of the event interface; name is the Qt signal's name on the control object.
struct EventEntry
{
    DispId dispid;
    QString name;
    QString help;
};

/// One entry of the property map, in map order. Raw entries are the extent's width and
/// height (4 bytes each, no type tag); the others are persisted as the property's value.
struct PropertyMapEntry
{
    enum class Kind
    {
        Dispatch,
        RawExtentX,
        RawExtentY
    };
    QString name; // "_cx", "Map_Zoom", ...
    Kind kind = Kind::Dispatch;
    DispId dispid = 0;
    QString pageClassId; // property page in braces, or empty
};

struct CategoryEntry
{
    int number;
    QString name;
    std::vector<DispId> dispids;
};

/// Display strings of a property for a property browser; cookie i and value i are i.
struct PredefinedEntry
{
    DispId dispid;
    QStringList strings;
};

/// Everything the meta-object system does not know about a control class: dispatch
/// identifiers, help strings, property map, categories, predefined strings, identities.
/// One constant table per control.
struct DispatchTable
{
    ClassIdentity identity;
    std::vector<MemberEntry> members;
    std::vector<EventEntry> events;
    std::vector<PropertyMapEntry> propertyMap;
    std::vector<CategoryEntry> categories;
    std::vector<PredefinedEntry> predefined;
    bool perPropertyBrowsing = false; // answers the per-property browsing queries
    bool visible = false;             // the object is a QWidget the host embeds
    QSize naturalExtentPixels{24, 24};
    /// The control's GetDisplayString rule; without one, S_FALSE for every DISPID.
    std::function<HResult(QObject* object, DispId dispid, QString* text)> displayString;
    /// The design-time face (drawn at the top-left of the drawing rectangle); without one
    /// nothing is drawn.
    std::function<QImage(QObject* object)> face;

    const MemberEntry* member(DispId dispid) const;
    const MemberEntry* memberNamed(const QString& name) const; // any letter case
    const EventEntry* eventNamed(const QString& name) const;   // any letter case
    const PredefinedEntry* predefinedFor(DispId dispid) const;
};

} // namespace mapcontrols
