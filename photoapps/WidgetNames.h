#pragma once

#include <QString>

namespace photoapps {

/// A new control with its object name set, as the windows' layouts build them: the names
/// are the ones the settings and the tests find the controls by.
template <typename Widget> Widget* Named(Widget* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

template <typename Widget> Widget* Named(Widget* widget, const char* name)
{
    return Named(widget, QString::fromLatin1(name));
}

} // namespace photoapps
