#pragma once

#include <QMetaType>
#include <QVariant>

#include "platform/component/HResult.h"

class QObject;

namespace mapcontrols::meta {

using platform::component::HResult;

/// Coerces a value to a Qt type the way late-bound calls coerce arguments; false when it
/// does not convert (a text that is no number for a number, a value of no simple type).
bool Coerce(const QVariant& value, QMetaType target, QVariant* out);

/// Reads and writes a Q_PROPERTY by name.
HResult ReadProperty(QObject* object, const QString& name, QVariant* value);
HResult WriteProperty(QObject* object, const QString& name, const QVariant& value);

/// Calls a Q_INVOKABLE (or slot) by name with coerced arguments.
HResult CallMethod(QObject* object, const QString& name, const QVariantList& args, QVariant* result);

} // namespace mapcontrols::meta
