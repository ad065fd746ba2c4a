#pragma once

#include <QImage>
#include <QString>

#include "platform/imaging/dialogs/ImageDialogs.h"
#include "viewer/commands/EditingDialogs.h"

namespace viewer {

/// Which window a command asks before it works.
enum class CommandDialog
{
    None,
    Effect, ///< a parameter dialog (EditingDialogs::effect)
    Adjust, ///< the kit's brightness/contrast dialog (ImageDialogs::adjust)
    Colour, ///< the colour dialog, "Fill Color"
    Resize, ///< the Resize window
};

/// One editing command of the Image and Colors menus: its dialog, whether it takes the
/// undo copy first, and the operation it applies with the dialog's answer (values[0..2] are
/// width, height and type for Resize; values[0] the amount or the colour for Adjust and Fill).
struct EditCommand
{
    const char* name;
    CommandDialog dialog;
    EffectRequest request;
    platform::imaging::Adjustment adjustment;
    bool takesUndoCopy;
    QImage (*apply)(const QImage& picture, const EffectChoice& choice);
};

/// The command of a menu item, or nullptr for items that are not plain picture commands.
const EditCommand* FindEditCommand(const QString& menuItem);
/// Every menu item the table holds.
QStringList EditCommandNames();

/// Edge Enhance: the Laplacian (filter code 16) added to itself, limited to full scale.
QImage EdgeEnhance(const QImage& picture);
/// Night Enhance: gamma 150, brightness 100, contrast 100, saturation 400, in this order.
QImage NightEnhance(const QImage& picture);

} // namespace viewer
