#pragma once

// The binary interface between a host and a control library.
//
// A control library is loaded at run time and keeps its own copy of every class it links,
// so hosts and controls meet only through the pure interfaces below (virtual calls work
// across library boundaries; type identity does not) and through Qt's own types.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

#include "platform/component/HResult.h"

class QObject;
class QWidget;

namespace platform::component {

/// How a dispatch call reaches a member.
enum class InvokeKind
{
    Method,
    PropertyGet,
    PropertyPut
};

/// Receives a control's events. Arguments come in declaration order (first argument
/// first). The result is ignored by the control, and so is a thrown exception: firing goes
/// on with the next sink.
class IEventSink
{
public:
    virtual ~IEventSink() = default;
    virtual HResult Invoke(DispId dispid, const QVariantList& args) = 0;
};

/// Receives a control's property-change notices.
class IPropertyNotifySink
{
public:
    virtual ~IPropertyNotifySink() = default;
    virtual HResult OnChanged(DispId dispid) = 0;
    virtual HResult OnRequestEdit(DispId) { return S_OK; }
};

/// A property bag: one value per property-map entry, keyed by the entry's name.
using PropertyBag = QMap<QString, QVariant>;

/// A hosted control object. Obtained from a class factory with one reference held;
/// AddRef/Release count references and the last Release destroys the object. Every call
/// arrives on the thread that created the object.
class IControl
{
public:
    /* Lifetime */
    virtual unsigned long AddRef() = 0;
    virtual unsigned long Release() = 0;

    /* Identity */
    virtual QString ClassId() const = 0; // "{2C35C228-...}"
    virtual QString ProgId() const = 0;  // versioned, "PlacefindCtl.GnisControl.1"
    virtual unsigned long MiscStatus() const = 0;

    /// The control's Qt object (members are Q_PROPERTYs and Q_INVOKABLEs, events are
    /// signals) for hosts that want Qt-level access; the dispatch calls below are the
    /// contract.
    virtual QObject* Object() = 0;
    /// The control's window for visible controls (a host embeds it in its layout and may
    /// parent it); nullptr for controls that are invisible at run time.
    virtual QWidget* Widget() = 0;

    /* Dispatch */
    /// Dispatch identifier of a member or event name, compared without regard to case.
    virtual HResult GetIDsOfNames(const QString& name, DispId* dispid) const = 0;
    /// Calls a member. Arguments are coerced to the member's types; a put takes one
    /// argument, a get none. result may be null.
    virtual HResult Invoke(DispId dispid, InvokeKind kind, const QVariantList& args, QVariant* result) = 0;

    /* Connection points, each in connection order; cookies start at 1 */
    virtual HResult AdviseEvents(std::shared_ptr<IEventSink> sink, unsigned long* cookie) = 0;
    virtual HResult UnadviseEvents(unsigned long cookie) = 0;
    virtual HResult AdvisePropertyNotify(std::shared_ptr<IPropertyNotifySink> sink, unsigned long* cookie) = 0;
    virtual HResult UnadvisePropertyNotify(unsigned long cookie) = 0;

    /* Persistence: ControlPropertyStream and property bag */
    virtual HResult InitNew() = 0;
    virtual HResult Save(QByteArray* stream) = 0;
    virtual HResult Load(const QByteArray& stream) = 0;
    virtual HResult SaveToBag(PropertyBag* bag) = 0;
    virtual HResult LoadFromBag(const PropertyBag& bag) = 0;

    /// The control's extent in HIMETRIC (0.01 mm).
    virtual QSize GetExtent() const = 0;
    virtual HResult SetExtent(QSize himetric) = 0;

    /* Property browsing */
    virtual HResult MapPropertyToCategory(DispId dispid, int* category) const = 0;
    virtual HResult GetCategoryName(int category, QString* name) const = 0;
    virtual HResult GetPredefinedStrings(DispId dispid, QStringList* strings, QList<quint32>* cookies) const = 0;
    virtual HResult GetPredefinedValue(DispId dispid, quint32 cookie, QVariant* value) const = 0;
    virtual HResult GetDisplayString(DispId dispid, QString* text) = 0;
    virtual HResult MapPropertyToPage(DispId dispid, QString* pageClsid) const = 0;
    virtual HResult GetPages(QStringList* pageClsids) const = 0;

    /* Safety options: interface ID in braces */
    virtual HResult GetInterfaceSafetyOptions(const QString& iid, quint32* supported, quint32* enabled) const = 0;
    virtual HResult SetInterfaceSafetyOptions(const QString& iid, quint32 mask, quint32 enabled) = 0;

    /// Draws the design-time face into rect.
    virtual void Draw(QPainter& painter, const QRect& rect) = 0;

    /* Conveniences over Invoke */
    HResult getProperty(DispId dispid, QVariant* value) { return Invoke(dispid, InvokeKind::PropertyGet, {}, value); }
    HResult putProperty(DispId dispid, const QVariant& value)
    {
        return Invoke(dispid, InvokeKind::PropertyPut, {value}, nullptr);
    }
    HResult callMethod(DispId dispid, const QVariantList& args, QVariant* result = nullptr)
    {
        return Invoke(dispid, InvokeKind::Method, args, result);
    }

protected:
    virtual ~IControl() = default; // Release() destroys
};

/// Creates the objects of one class.
class IClassFactory
{
public:
    /// A new object with one reference held by the caller.
    virtual HResult CreateInstance(IControl** control) = 0;
    /// Keeps the library in use while locked (counted).
    virtual HResult LockServer(bool lock) = 0;

protected:
    virtual ~IClassFactory() = default; // owned by the library
};

/// Holds one reference to a control and releases it when it goes.
struct ControlReleaser
{
    void operator()(IControl* control) const
    {
        if (control)
            control->Release();
    }
};
using ControlPtr = std::unique_ptr<IControl, ControlReleaser>;

} // namespace platform::component

// The four entry points every control library exports, and nothing else.
extern "C" {
using DllCanUnloadNowFn = platform::component::HResult (*)();
using DllGetClassObjectFn
    = platform::component::HResult (*)(const char* clsid, platform::component::IClassFactory** factory);
using DllRegisterServerFn = platform::component::HResult (*)();
using DllUnregisterServerFn = platform::component::HResult (*)();
}
