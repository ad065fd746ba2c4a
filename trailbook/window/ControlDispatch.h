#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "platform/component/ControlInterface.h"

namespace trailbook {

/// A hosted control reached as a host reaches it: members and events by their names,
/// resolved once through the control's dispatch table. Calls on a missing control, or
/// on a name the control does not know, do nothing and read as empty.
class ControlDispatch
{
public:
    explicit ControlDispatch(platform::component::ControlPtr control);
    ~ControlDispatch();
    ControlDispatch(const ControlDispatch&) = delete;
    ControlDispatch& operator=(const ControlDispatch&) = delete;

    bool isValid() const { return bool(m_control); }
    platform::component::IControl* control() const { return m_control.get(); }

    bool call(const QString& member, const QVariantList& args = {});
    QVariant get(const QString& property);
    bool put(const QString& property, const QVariant& value);

    using EventHandler = std::function<void(const QVariantList& args)>;
    /// Runs the handler whenever the control fires the named event.
    void onEvent(const QString& event, EventHandler handler);

private:
    std::optional<platform::component::DispId> id(const QString& name);

    platform::component::ControlPtr m_control;
    QHash<QString, std::optional<platform::component::DispId>> m_ids;
    QHash<platform::component::DispId, EventHandler> m_handlers;
    unsigned long m_cookie = 0; ///< 0 until the event sink is advised
};

} // namespace trailbook
