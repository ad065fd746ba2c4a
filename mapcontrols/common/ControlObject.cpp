/*
 * Presents a Qt object to a component host, turning dispatch identifiers into meta-object calls as
 * a DispatchTable describes. Host calls enter through Invoke or the save and load methods, pass
 * through dispatch and end in the meta functions. In the other direction the object's signals
 * reach SignalRelay, which packs their arguments and has the control call a snapshot of its
 * connected sinks. A reference count that starts at one governs the control's life, and a Hold
 * keeps it alive while a call may run host code. The object is watched through a QPointer, because
 * a host can destroy it first.
 */
#include "mapcontrols/common/ControlObject.h"

#include <QMetaMethod>
#include <QWidget>

#include "mapcontrols/common/Logging.h"
#include "mapcontrols/common/MetaCall.h"
#include "mapcontrols/common/ServerState.h"
#include "platform/component/VariantStream.h"

namespace mapcontrols {

using namespace platform::component;

namespace {

// Save writes this number first in the stream; Load accepts it and anything lower.
constexpr quint32 kStreamVersion = 0x0300;
constexpr quint32 kSafetyOptions = 3; // safe for untrusted callers and for untrusted data

// Keeps a control alive for the duration of a call that may run a host's handler.
class Hold
{
public:
    explicit Hold(IControl* control)
        : m_control(control)
    {
        m_control->AddRef();
    }
    // If a handler released the last outside reference, this is where the control is deleted, so
    // nothing may touch the control once the Hold has gone out of scope.
    ~Hold() { m_control->Release(); }
    // A copy would release a reference it never took.
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

private:
    IControl* m_control;
};

// Matches the name alone, letter case included, and returns the lowest index, so inherited signals
// are found before those of the derived class. Returns -1 when there is none.
int findSignal(const QObject* object, const QString& name)
{
    const QMetaObject* mo = object->metaObject();
    const QByteArray wanted = name.toLatin1();
    for (int i = 0; i < mo->methodCount(); ++i) {
        const QMetaMethod m = mo->method(i);
        if (m.methodType() == QMetaMethod::Signal && m.name() == wanted)
            return i;
    }
    return -1;
}

} // namespace

/// Catches the control object's event signals and its propertyChanged signal and hands
/// them to the control's connection points. Its slots exist only in its qt_metacall.
class SignalRelay final : public QObject
{
public:
    explicit SignalRelay(ControlObject* owner)
        : m_owner(owner)
    {
    }

    // Gives each signal a slot number of its own, counted on from QObject's own methods. The third
    // route, for example, is connected to methodCount() + 2. The route is stored before
    // connecting, so that the number already has an entry when the signal arrives.
    void relay(QObject* sender, int signalIndex, std::optional<DispId> event)
    {
        const int slot = static_cast<int>(m_routes.size());
        m_routes.push_back({sender->metaObject()->method(signalIndex), event});
        QMetaObject::connect(sender, signalIndex, this, QObject::staticMetaObject.methodCount() + slot,
                             Qt::DirectConnection);
    }

    int qt_metacall(QMetaObject::Call call, int id, void** args) override
    {
        // The base class takes its own method count off id, which leaves the index into m_routes.
        // A negative id means QObject handled the call itself.
        id = QObject::qt_metacall(call, id, args);
        if (id < 0 || call != QMetaObject::InvokeMetaMethod)
            return id;
        if (id < static_cast<int>(m_routes.size()))
            deliver(m_routes[id], args);
        return -1;
    }

private:
    struct Route
    {
        QMetaMethod signal;
        std::optional<DispId> event; // none: the propertyChanged(int) notice
    };

    void deliver(const Route& route, void** args)
    {
        // In a meta-call args[0] is the place for the return value, so parameter i lies at args[i
        // + 1]. The QVariant copies the value out of the emitter's storage.
        QVariantList values;
        for (int i = 0; i < route.signal.parameterCount(); ++i)
            values << QVariant(route.signal.parameterMetaType(i), args[i + 1]);
        if (route.event)
            m_owner->fireEvent(*route.event, values);
        else if (!values.isEmpty())
            m_owner->firePropertyChanged(values.first().toInt());
    }

    ControlObject* m_owner;
    std::vector<Route> m_routes;
};

// Adding half the divisor rounds to the nearest unit, for values that are not negative: 1 pixel
// gives (2540 + 48) / 96 = 26. The 64-bit product keeps large sizes from overflowing before the
// division.
int PixelsToHimetric(int pixels)
{
    return static_cast<int>((static_cast<qint64>(pixels) * 2540 + 48) / 96);
}

// Rounds the same way, so the default 24 pixels, which are 635 HIMETRIC, come back as (60960 +
// 1270) / 2540 = 24.
int HimetricToPixels(int himetric)
{
    return static_cast<int>((static_cast<qint64>(himetric) * 96 + 1270) / 2540);
}

// The table is kept by reference and must outlive the control. The relay has to exist before
// connectSignals runs.
ControlObject::ControlObject(const DispatchTable& table, QObject* object)
    : m_table(table)
    , m_object(object)
    , m_extent(PixelsToHimetric(table.naturalExtentPixels.width()),
               PixelsToHimetric(table.naturalExtentPixels.height()))
    , m_relay(std::make_unique<SignalRelay>(this))
{
    server::ObjectCreated();
    connectSignals();
}

ControlObject::~ControlObject()
{
    // The relay goes first. A signal emitted while the object is being deleted would otherwise
    // reach fireEvent, whose Hold would raise the count from 0 to 1 and back, and so delete the
    // control a second time.
    m_relay.reset();
    // Deleting is harmless when the host has already destroyed the object, as the QPointer is then
    // null.
    delete m_object.data();
    server::ObjectDestroyed();
}

void ControlObject::connectSignals()
{
    if (!m_object)
        return;
    // An event without a signal of that name is skipped, so a misspelt table entry shows only as
    // an event that does not fire.
    for (const EventEntry& event : m_table.events) {
        const int index = findSignal(m_object, event.name);
        if (index >= 0)
            m_relay->relay(m_object, index, event.dispid);
    }
    const int notice = m_object->metaObject()->indexOfSignal("propertyChanged(int)");
    if (notice >= 0)
        m_relay->relay(m_object, notice, std::nullopt);
}

unsigned long ControlObject::AddRef()
{
    return ++m_refs;
}

unsigned long ControlObject::Release()
{
    // The count is kept in a local because m_refs no longer exists after the delete.
    const unsigned long left = --m_refs;
    if (left == 0)
        delete this;
    return left;
}

QWidget* ControlObject::Widget()
{
    // isWidgetType() rather than qobject_cast: the skeleton stays free of the widget
    // library, which only the visible control brings.
    QObject* object = m_object.data();
    return m_table.visible && object && object->isWidgetType() ? static_cast<QWidget*>(object) : nullptr;
}

// Members are searched before events, so a name used by both yields the member's identifier. On
// failure *dispid is left as it was.
HResult ControlObject::GetIDsOfNames(const QString& name, DispId* dispid) const
{
    if (!dispid)
        return E_POINTER;
    if (const MemberEntry* m = m_table.memberNamed(name)) {
        *dispid = m->dispid;
        return S_OK;
    }
    if (const EventEntry* e = m_table.eventNamed(name)) {
        *dispid = e->dispid;
        return S_OK;
    }
    return DISP_E_UNKNOWNNAME;
}

// Holds the control because the member may run a handler that releases the host's last reference.
// The result is computed before the Hold lets go.
HResult ControlObject::Invoke(DispId dispid, InvokeKind kind, const QVariantList& args, QVariant* result)
{
    Hold hold(this);
    return dispatch(dispid, kind, args, result);
}

// Takes no Hold of its own; Invoke, Save, Load and the bag methods hold the control around it. The
// identifier is looked up before the object is checked, so an unknown one gives
// DISP_E_MEMBERNOTFOUND even after the host has destroyed the object.
HResult ControlObject::dispatch(DispId dispid, InvokeKind kind, const QVariantList& args, QVariant* result)
{
    const MemberEntry* member = m_table.member(dispid);
    if (!member)
        return DISP_E_MEMBERNOTFOUND;
    if (!m_object)
        return E_FAIL;
    if (member->kind == MemberEntry::Kind::Method) {
        // A method can be called with either of the other kinds, but it cannot be assigned to.
        if (kind == InvokeKind::PropertyPut)
            return DISP_E_MEMBERNOTFOUND;
        return meta::CallMethod(m_object, member->name, args, result);
    }
    switch (kind) {
    case InvokeKind::PropertyPut:
        if (args.size() != 1)
            return DISP_E_BADPARAMCOUNT;
        return meta::WriteProperty(m_object, member->name, args.first());
    // A property asked for as a method is read, provided it comes without arguments.
    case InvokeKind::PropertyGet:
    case InvokeKind::Method:
        if (!args.isEmpty())
            return DISP_E_BADPARAMCOUNT;
        return meta::ReadProperty(m_object, member->name, result);
    }
    return E_FAIL;
}

// The cookie comes from the event list's own counter, starting at 1. The notify list counts
// separately, so a cookie is meaningful only to the Unadvise method of the same connection point.
HResult ControlObject::AdviseEvents(std::shared_ptr<IEventSink> sink, unsigned long* cookie)
{
    if (!sink || !cookie)
        return E_POINTER;
    *cookie = m_eventSinks.add(std::move(sink));
    return S_OK;
}

// A second call with the same cookie finds nothing and returns E_INVALIDARG.
HResult ControlObject::UnadviseEvents(unsigned long cookie)
{
    return m_eventSinks.remove(cookie) ? S_OK : E_INVALIDARG;
}

HResult ControlObject::AdvisePropertyNotify(std::shared_ptr<IPropertyNotifySink> sink, unsigned long* cookie)
{
    if (!sink || !cookie)
        return E_POINTER;
    *cookie = m_notifySinks.add(std::move(sink));
    return S_OK;
}

HResult ControlObject::UnadvisePropertyNotify(unsigned long cookie)
{
    return m_notifySinks.remove(cookie) ? S_OK : E_INVALIDARG;
}

// Calls every sink of a snapshot in order; a sink that fails or throws does not keep the
// call from the others.
template <typename Sink, typename Call> void callEach(const std::vector<std::shared_ptr<Sink>>& sinks, Call call)
{
    for (const auto& sink : sinks) {
        try {
            call(*sink); // a sink's result does not concern the control
        } catch (const std::exception& e) {
            qCDebug(lcControls) << "a sink threw and was skipped:" << e.what();
        } catch (...) {
            qCDebug(lcControls) << "a sink threw and was skipped";
        }
    }
}

void ControlObject::fireEvent(DispId dispid, const QVariantList& args)
{
    // Declared before the snapshot is taken, so the sinks in the snapshot are let go while the
    // control still exists.
    Hold hold(this);
    callEach(m_eventSinks.snapshot(), [&](IEventSink& sink) { sink.Invoke(dispid, args); });
}

void ControlObject::firePropertyChanged(DispId dispid)
{
    Hold hold(this);
    callEach(m_notifySinks.snapshot(), [&](IPropertyNotifySink& sink) { sink.OnChanged(dispid); });
}

// The constructor has already set the starting extent from the table, and an extent set since then
// is not reset here.
HResult ControlObject::InitNew()
{
    return S_OK;
}

// The stream is the version followed by the values in map order, without names or a count. The
// order of propertyMap is therefore the file format: moving an entry makes existing streams read
// wrongly. Writing into a local writer leaves *stream untouched on failure.
HResult ControlObject::Save(QByteArray* stream)
{
    if (!stream)
        return E_POINTER;
    Hold hold(this);
    VariantWriter writer;
    writer.writeUInt32(kStreamVersion);
    for (const PropertyMapEntry& entry : m_table.propertyMap) {
        if (entry.kind == PropertyMapEntry::Kind::RawExtentX) {
            writer.writeUInt32(static_cast<quint32>(m_extent.width()));
            continue;
        }
        if (entry.kind == PropertyMapEntry::Kind::RawExtentY) {
            writer.writeUInt32(static_cast<quint32>(m_extent.height()));
            continue;
        }
        QVariant value;
        if (Failed(dispatch(entry.dispid, InvokeKind::PropertyGet, {}, &value)) || !writer.writeVariant(value))
            return E_FAIL;
    }
    *stream = writer.bytes();
    return S_OK;
}

// Each raw entry replaces one side and keeps the other. From 635 x 635, a stored width of 1270
// gives 1270 x 635 until the height entry follows. A value too large for int turns negative in the
// cast, and SetExtent refuses it.
HResult ControlObject::putEntry(const PropertyMapEntry& entry, const QVariant& value)
{
    switch (entry.kind) {
    case PropertyMapEntry::Kind::RawExtentX:
        return SetExtent(QSize(static_cast<int>(value.toUInt()), m_extent.height()));
    case PropertyMapEntry::Kind::RawExtentY:
        return SetExtent(QSize(m_extent.width(), static_cast<int>(value.toUInt())));
    case PropertyMapEntry::Kind::Dispatch:
        // A property without a setter fails here, so a Dispatch entry has to be writable for a
        // load to succeed.
        return Failed(dispatch(entry.dispid, InvokeKind::PropertyPut, {value}, nullptr)) ? E_FAIL : S_OK;
    }
    return E_FAIL;
}

// Must read exactly what Save writes, in the same map order. Values are applied as they are read,
// so a stream that ends early leaves the earlier entries in effect.
HResult ControlObject::Load(const QByteArray& stream)
{
    Hold hold(this);
    VariantReader reader(stream);
    quint32 version = 0;
    // A newer version is refused before anything changes; an older one is read with the same
    // layout.
    if (!reader.readUInt32(&version) || version > kStreamVersion)
        return E_FAIL;
    for (const PropertyMapEntry& entry : m_table.propertyMap) {
        QVariant value;
        if (entry.kind == PropertyMapEntry::Kind::Dispatch) {
            if (!reader.readVariant(&value))
                return E_FAIL;
        } else {
            quint32 raw = 0;
            if (!reader.readUInt32(&raw))
                return E_FAIL;
            value = QVariant(static_cast<uint>(raw));
        }
        if (Failed(putEntry(entry, value)))
            return E_FAIL;
    }
    return S_OK; // what follows the last entry is not ours
}

// Stores under names, so map order does not matter to the reader. Unlike Save it writes straight
// into the target, and entries added before a failure stay in the bag.
HResult ControlObject::SaveToBag(PropertyBag* bag)
{
    if (!bag)
        return E_POINTER;
    Hold hold(this);
    for (const PropertyMapEntry& entry : m_table.propertyMap) {
        QVariant value;
        if (entry.kind == PropertyMapEntry::Kind::RawExtentX)
            value = QVariant(static_cast<uint>(m_extent.width()));
        else if (entry.kind == PropertyMapEntry::Kind::RawExtentY)
            value = QVariant(static_cast<uint>(m_extent.height()));
        else if (Failed(dispatch(entry.dispid, InvokeKind::PropertyGet, {}, &value)))
            return E_FAIL;
        bag->insert(entry.name, value);
    }
    return S_OK;
}

HResult ControlObject::LoadFromBag(const PropertyBag& bag)
{
    Hold hold(this);
    // Goes through the map and not the bag, so names the map does not know are ignored and values
    // are applied in map order.
    for (const PropertyMapEntry& entry : m_table.propertyMap) {
        const auto found = bag.constFind(entry.name);
        if (found == bag.constEnd())
            continue; // a property the bag does not hold keeps its value
        if (Failed(putEntry(entry, *found)))
            return E_FAIL;
    }
    return S_OK;
}

HResult ControlObject::SetExtent(QSize himetric)
{
    if (himetric.width() < 0 || himetric.height() < 0)
        return E_INVALIDARG;
    // The extent is kept as given, not as rounded to pixels. A width of 1000 makes the widget 38
    // pixels wide, which would convert back to 1005, yet GetExtent still answers 1000.
    m_extent = himetric;
    if (QWidget* widget = Widget())
        widget->setProperty("size", QSize(HimetricToPixels(himetric.width()), HimetricToPixels(himetric.height())));
    return S_OK;
}

// The first category that lists the identifier wins; one listed nowhere gives E_FAIL.
HResult ControlObject::MapPropertyToCategory(DispId dispid, int* category) const
{
    if (!category)
        return E_POINTER;
    for (const CategoryEntry& c : m_table.categories) {
        if (std::find(c.dispids.begin(), c.dispids.end(), dispid) != c.dispids.end()) {
            *category = c.number;
            return S_OK;
        }
    }
    return E_FAIL;
}

HResult ControlObject::GetCategoryName(int category, QString* name) const
{
    if (!name)
        return E_POINTER;
    for (const CategoryEntry& c : m_table.categories) {
        if (c.number == category) {
            *name = c.name;
            return S_OK;
        }
    }
    return E_FAIL;
}

HResult ControlObject::GetPredefinedStrings(DispId dispid, QStringList* strings, QList<quint32>* cookies) const
{
    if (!m_table.perPropertyBrowsing)
        return E_NOINTERFACE;
    if (!strings || !cookies)
        return E_POINTER;
    const PredefinedEntry* entry = m_table.predefinedFor(dispid);
    if (!entry)
        return E_NOTIMPL;
    *strings = entry->strings;
    cookies->clear();
    // Cookies are the positions in the list, which GetPredefinedValue turns back into values:
    // three strings give cookies 0, 1 and 2, and cookie 3 is refused there.
    for (qsizetype i = 0; i < entry->strings.size(); ++i)
        cookies->append(static_cast<quint32>(i));
    return S_OK;
}

HResult ControlObject::GetPredefinedValue(DispId dispid, quint32 cookie, QVariant* value) const
{
    if (!m_table.perPropertyBrowsing)
        return E_NOINTERFACE;
    if (!value)
        return E_POINTER;
    const PredefinedEntry* entry = m_table.predefinedFor(dispid);
    if (!entry)
        return E_NOTIMPL;
    if (cookie >= static_cast<quint32>(entry->strings.size()))
        return E_INVALIDARG;
    *value = QVariant(static_cast<qint32>(cookie));
    return S_OK;
}

HResult ControlObject::GetDisplayString(DispId dispid, QString* text)
{
    if (!m_table.perPropertyBrowsing)
        return E_NOINTERFACE;
    if (!text)
        return E_POINTER;
    // S_FALSE leaves *text unchanged.
    if (!m_table.displayString || !m_object)
        return S_FALSE;
    Hold hold(this);
    return m_table.displayString(m_object, dispid, text);
}

HResult ControlObject::MapPropertyToPage(DispId dispid, QString* pageClsid) const
{
    if (!m_table.perPropertyBrowsing)
        return E_NOINTERFACE;
    if (!pageClsid)
        return E_POINTER;
    for (const PropertyMapEntry& entry : m_table.propertyMap) {
        // Raw entries have identifier 0 unless the table sets one, so without the kind check they
        // could answer for a real property numbered 0.
        if (entry.kind == PropertyMapEntry::Kind::Dispatch && entry.dispid == dispid && !entry.pageClassId.isEmpty()) {
            *pageClsid = entry.pageClassId;
            return S_OK;
        }
    }
    pageClsid->clear();
    return PERPROP_E_NOPAGEAVAILABLE;
}

HResult ControlObject::GetPages(QStringList* pageClsids) const
{
    if (!pageClsids)
        return E_POINTER;
    pageClsids->clear();
    // Pages keep map order, and one shared by several properties is listed once. Case is ignored
    // because the hex digits of a class id may be written either way.
    for (const PropertyMapEntry& entry : m_table.propertyMap)
        if (!entry.pageClassId.isEmpty() && !pageClsids->contains(entry.pageClassId, Qt::CaseInsensitive))
            pageClsids->append(entry.pageClassId);
    return S_OK;
}

HResult ControlObject::GetInterfaceSafetyOptions(const QString&, quint32* supported, quint32* enabled) const
{
    if (!supported || !enabled)
        return E_POINTER;
    *supported = kSafetyOptions;
    *enabled = kSafetyOptions;
    return S_OK;
}

HResult ControlObject::SetInterfaceSafetyOptions(const QString&, quint32, quint32)
{
    return S_OK;
}

void ControlObject::Draw(QPainter& painter, const QRect& rect)
{
    // Only the corner of rect is used; the image is drawn in its own size and is not scaled to
    // fit.
    if (m_table.face && m_object)
        painter.drawImage(rect.topLeft(), m_table.face(m_object));
}

} // namespace mapcontrols
