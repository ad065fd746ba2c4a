#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "viewer/commands/EditingDialogs.h"

namespace viewer {

/// One value a parameter dialog asks for: a number in a range, or one of named choices
/// whose values are given.
struct EffectField
{
    QString label;
    int minimum = 0, maximum = 0, step = 1, start = 0;
    QStringList choiceNames; ///< a drop-down list when not empty
    std::vector<int> choiceValues;
};

/// What a parameter dialog shows for a request: its title, its fields in the order the
/// command reads the values, and for the angle dialog the option's caption.
struct EffectForm
{
    QString title;
    std::vector<EffectField> fields;
    QString optionCaption; ///< the angle dialog's true/false option
    bool asksFill = false;
};

/// The form for request (kind and dialog flags); every start value lies in its range, also
/// where the request's initial value does not.
EffectForm EffectFormFor(const EffectRequest& request);

} // namespace viewer
