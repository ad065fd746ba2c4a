/*
 * Reaches a control's members by name: a name is turned into a dispatch id, the answer is kept,
 * and calls, properties and events go through that id. One event sink serves all handlers. It is
 * advised with the first event the control knows and withdrawn in the destructor, because it holds
 * a pointer to this object.
 */
#include "trailbook/window/ControlDispatch.h"

#include <QLoggingCategory>

#include "platform/component/Sinks.h"

Q_LOGGING_CATEGORY(lcTrailbookControls, "trailbook.controls")

namespace trailbook {

namespace pc = platform::component;

ControlDispatch::ControlDispatch(pc::ControlPtr control)
    : m_control(std::move(control))
{
}

ControlDispatch::~ControlDispatch()
{
    if (m_control && m_cookie != 0)
        m_control->UnadviseEvents(m_cookie);
}

std::optional<pc::DispId> ControlDispatch::id(const QString& name)
{
    const auto known = m_ids.constFind(name);
    if (known != m_ids.constEnd())
        return *known;
    std::optional<pc::DispId> found;
    pc::DispId dispid = 0;
    if (m_control && !pc::Failed(m_control->GetIDsOfNames(name, &dispid)))
        found = dispid;
    else
        qCDebug(lcTrailbookControls) << "the control has no member named" << name;
    // Failures are kept too, as an empty optional, so an unknown name is looked up and logged once
    // only.
    m_ids.insert(name, found);
    return found;
}

bool ControlDispatch::call(const QString& member, const QVariantList& args)
{
    const auto dispid = id(member);
    // Without a control id() finds nothing, so a found id also proves that m_control can be used.
    return dispid && !pc::Failed(m_control->callMethod(*dispid, args));
}

QVariant ControlDispatch::get(const QString& property)
{
    const auto dispid = id(property);
    QVariant value;
    if (dispid)
        m_control->getProperty(*dispid, &value);
    return value;
}

bool ControlDispatch::put(const QString& property, const QVariant& value)
{
    const auto dispid = id(property);
    return dispid && !pc::Failed(m_control->putProperty(*dispid, value));
}

void ControlDispatch::onEvent(const QString& event, EventHandler handler)
{
    const auto dispid = id(event);
    if (!dispid)
        return;
    // A second handler for the same event replaces the first.
    m_handlers.insert(*dispid, std::move(handler));
    if (m_cookie != 0)
        return;
    auto sink = pc::MakeEventSink([this](pc::DispId fired, const QVariantList& args) {
        const EventHandler handler = m_handlers.value(fired); // a copy: the handler may add others
        if (handler)
            handler(args);
    });
    if (pc::Failed(m_control->AdviseEvents(std::move(sink), &m_cookie)))
        m_cookie = 0;
}

} // namespace trailbook
