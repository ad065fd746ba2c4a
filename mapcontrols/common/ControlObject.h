#pragma once

#include <QPointer>
#include <atomic>
#include <memory>
#include <vector>

#include "mapcontrols/common/DispatchTable.h"
#include "platform/component/ControlInterface.h"

namespace mapcontrols {

class SignalRelay;

/// Connected sinks of one connection point, in connection order.
template <typename Sink> class SinkList
{
public:
    unsigned long add(std::shared_ptr<Sink> sink)
    {
        m_entries.push_back({++m_lastCookie, std::move(sink)});
        return m_lastCookie;
    }
    bool remove(unsigned long cookie)
    {
        return std::erase_if(m_entries, [&](const Entry& e) { return e.cookie == cookie; }) > 0;
    }
    /// The sinks as they are now: a sink that connects or disconnects during firing does
    /// not disturb the round under way, and each one stays alive for its call.
    std::vector<std::shared_ptr<Sink>> snapshot() const
    {
        std::vector<std::shared_ptr<Sink>> sinks;
        for (const Entry& e : m_entries)
            sinks.push_back(e.sink);
        return sinks;
    }

private:
    struct Entry
    {
        unsigned long cookie;
        std::shared_ptr<Sink> sink;
    };
    std::vector<Entry> m_entries;
    unsigned long m_lastCookie = 0;
};

/// The component face of one control: a Qt object (members, events) described by its
/// dispatch table. Owns the object and destroys it with itself (unless a host that
/// parented a visible control's widget destroyed it first).
class ControlObject final : public platform::component::IControl
{
public:
    ControlObject(const DispatchTable& table, QObject* object);

    unsigned long AddRef() override;
    unsigned long Release() override;

    QString ClassId() const override { return m_table.identity.classId; }
    QString ProgId() const override { return m_table.identity.progId; }
    unsigned long MiscStatus() const override { return m_table.identity.miscStatus; }
    QObject* Object() override { return m_object; }
    QWidget* Widget() override;

    HResult GetIDsOfNames(const QString& name, DispId* dispid) const override;
    HResult Invoke(DispId dispid, platform::component::InvokeKind kind, const QVariantList& args,
                   QVariant* result) override;

    HResult AdviseEvents(std::shared_ptr<platform::component::IEventSink> sink, unsigned long* cookie) override;
    HResult UnadviseEvents(unsigned long cookie) override;
    HResult AdvisePropertyNotify(std::shared_ptr<platform::component::IPropertyNotifySink> sink,
                                 unsigned long* cookie) override;
    HResult UnadvisePropertyNotify(unsigned long cookie) override;

    HResult InitNew() override;
    HResult Save(QByteArray* stream) override;
    HResult Load(const QByteArray& stream) override;
    HResult SaveToBag(platform::component::PropertyBag* bag) override;
    HResult LoadFromBag(const platform::component::PropertyBag& bag) override;
    QSize GetExtent() const override { return m_extent; }
    HResult SetExtent(QSize himetric) override;

    HResult MapPropertyToCategory(DispId dispid, int* category) const override;
    HResult GetCategoryName(int category, QString* name) const override;
    HResult GetPredefinedStrings(DispId dispid, QStringList* strings, QList<quint32>* cookies) const override;
    HResult GetPredefinedValue(DispId dispid, quint32 cookie, QVariant* value) const override;
    HResult GetDisplayString(DispId dispid, QString* text) override;
    HResult MapPropertyToPage(DispId dispid, QString* pageClsid) const override;
    HResult GetPages(QStringList* pageClsids) const override;
    HResult GetInterfaceSafetyOptions(const QString& iid, quint32* supported, quint32* enabled) const override;
    HResult SetInterfaceSafetyOptions(const QString& iid, quint32 mask, quint32 enabled) override;
    void Draw(QPainter& painter, const QRect& rect) override;

    /// Called by the relay when the object emits an event signal or propertyChanged.
    void fireEvent(DispId dispid, const QVariantList& args);
    void firePropertyChanged(DispId dispid);

private:
    ~ControlObject() override;
    HResult dispatch(DispId dispid, platform::component::InvokeKind kind, const QVariantList& args, QVariant* result);
    HResult putEntry(const PropertyMapEntry& entry, const QVariant& value);
    void connectSignals();

    const DispatchTable& m_table;
    QPointer<QObject> m_object;
    std::atomic<unsigned long> m_refs{1};
    SinkList<platform::component::IEventSink> m_eventSinks;
    SinkList<platform::component::IPropertyNotifySink> m_notifySinks;
    QSize m_extent;
    std::unique_ptr<SignalRelay> m_relay;
};

/// Pixels at the 96 dpi of the design surface to HIMETRIC (0.01 mm) and back.
int PixelsToHimetric(int pixels);
int HimetricToPixels(int himetric);

} // namespace mapcontrols
