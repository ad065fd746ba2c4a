/*
 * Runs each dialog as a local object, so a window and its widgets last for one call. Answers are
 * read from the object after exec() returns and before it goes out of scope; the marker and
 * options dialogs return nothing and work through the logic passed in.
 */
#include "trailbook/dialogs/WidgetDialogs.h"

#include "trailbook/dialogs/FormMarker.h"
#include "trailbook/dialogs/SmallDialogs.h"
#include "trailbook/dialogs/frmOptions.h"

namespace trailbook {

void WidgetDialogs::markerForm(QWidget* parent, const QString& caption, MarkerFormLogic& logic)
{
    FormMarker dialog(logic, caption, parent);
    dialog.exec();
}

int WidgetDialogs::dupNames(QWidget* parent, int count)
{
    FormDupNames dialog(count, parent);
    dialog.exec();
    return dialog.choice();
}

std::optional<QString> WidgetDialogs::multiMarkers(QWidget* parent, const QStringList& names)
{
    FormMultiMarkers dialog(names, parent);
    dialog.exec();
    return dialog.result();
}

std::optional<TypedCentre> WidgetDialogs::centerMap(QWidget* parent)
{
    FormCenterMap dialog(parent);
    // The close box counts as a rejection, just as Cancel does.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return TypedCentre{dialog.latitude(), dialog.longitude()};
}

void WidgetDialogs::options(QWidget*, OptionsLogic& logic)
{
    frmOptions dialog(logic, nullptr); // shown without owner, centred on the screen
    dialog.exec();
}

} // namespace trailbook
