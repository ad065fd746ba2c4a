/*
 * Sends message boxes through one process-wide pointer, so a scripted object can stand in for the
 * real QMessageBox calls during its lifetime.
 */
#include "metadata/MessageBoxes.h"

#include <QMessageBox>

namespace metadata {

namespace {

class WidgetMessageBoxes : public MessageBoxes
{
public:
    void inform(QWidget* parent, const QString& title, const QString& text) override
    {
        QMessageBox::information(parent, title, text, QMessageBox::Ok);
    }
};

MessageBoxes* installed = nullptr;

} // namespace

MessageBoxes& messageBoxes()
{
    static WidgetMessageBoxes real;
    return installed ? *installed : real;
}

void installMessageBoxes(MessageBoxes* replacement)
{
    installed = replacement;
}

ScriptedMessageBoxes::ScriptedMessageBoxes()
{
    installMessageBoxes(this);
}

ScriptedMessageBoxes::~ScriptedMessageBoxes()
{
    // Clears the pointer only while it still refers to this object; a replacement installed later
    // must stay in place.
    if (installed == this)
        installMessageBoxes(nullptr);
}

void ScriptedMessageBoxes::inform(QWidget*, const QString& title, const QString& text)
{
    titles << title;
    texts << text;
}

} // namespace metadata
