/*
 * Hands out either a chooser backed by Qt's modal dialog or the one installed in its place. The
 * choice is made anew at each colourChooser() call, so a reference kept across an install can be
 * out of date.
 */
#include "platform/ui/ColourChooser.h"

#include <QColorDialog>

namespace platform {

namespace {

class DialogColourChooser : public ColourChooser
{
public:
    QColor chooseColour(QWidget* parent, const QColor& current) override
    {
        return QColorDialog::getColor(current, parent);
    }
};

} // namespace

ColourChooser& colourChooser()
{
    static DialogColourChooser real;
    return Seam<ColourChooser>::current(real);
}

void installColourChooser(ColourChooser* replacement)
{
    Seam<ColourChooser>::install(replacement);
}

QColor ScriptedColourChooser::chooseColour(QWidget*, const QColor& current)
{
    requests << current.name();
    return NextAnswer(answers);
}

} // namespace platform
