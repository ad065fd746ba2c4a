#pragma once

#include <functional>
#include <memory>

#include "platform/component/ControlInterface.h"

namespace platform::component {

/// An event sink that calls a function.
std::shared_ptr<IEventSink> MakeEventSink(std::function<void(DispId dispid, const QVariantList& args)> fn);
/// A property-notify sink that calls a function for each OnChanged.
std::shared_ptr<IPropertyNotifySink> MakePropertyNotifySink(std::function<void(DispId dispid)> fn);

} // namespace platform::component
