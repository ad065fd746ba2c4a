/*
 * Shows notices and questions in Qt boxes, or records them and answers from a script when a test
 * has installed its own. Real boxes pass their text through ShownText first; scripted ones keep it
 * as given, line breaks included.
 */
#include "platform/ui/MessageBoxes.h"

namespace platform {

QString ShownText(QString text)
{
    // The order matters: pairs must shrink to one LF before lone CRs are converted, or each pair
    // would show as two breaks. Mixed matches still come out right: CR LF CR LF first becomes CR
    // LF LF, then LF LF, which is two breaks.
    text.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

namespace {

QMessageBox::Icon iconOf(BoxIcon icon)
{
    switch (icon) {
    case BoxIcon::None:
        return QMessageBox::NoIcon;
    case BoxIcon::Information:
        return QMessageBox::Information;
    case BoxIcon::Critical:
        return QMessageBox::Critical;
    case BoxIcon::Exclamation:
        return QMessageBox::Warning;
    case BoxIcon::Question:
        return QMessageBox::Question;
    }
    // Reached only by a value that is none of the enumerators.
    return QMessageBox::NoIcon;
}

class WidgetMessageBoxes : public MessageBoxes
{
public:
    using MessageBoxes::inform;
    void inform(QWidget* parent, const QString& title, const QString& text, BoxIcon icon) override
    {
        QMessageBox box(iconOf(icon), title, ShownText(text), QMessageBox::Ok, parent);
        box.exec();
    }

    QMessageBox::StandardButton ask(QWidget* parent, const QString& title, const QString& text,
                                    QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton) override
    {
        return QMessageBox::question(parent, title, ShownText(text), buttons, defaultButton);
    }
};

// What a box answers when it is closed without a button: the way out it offers.
QMessageBox::StandardButton closedAnswer(QMessageBox::StandardButtons buttons)
{
    // The first match in this order wins: Yes, No and Cancel together give Cancel, Yes and No give
    // No, and Ok alone falls through to Escape.
    for (QMessageBox::StandardButton way : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Abort})
        if (buttons.testFlag(way))
            return way;
    return QMessageBox::Escape;
}

} // namespace

MessageBoxes& messageBoxes()
{
    static WidgetMessageBoxes real;
    return Seam<MessageBoxes>::current(real);
}

void installMessageBoxes(MessageBoxes* replacement)
{
    Seam<MessageBoxes>::install(replacement);
}

void ScriptedMessageBoxes::inform(QWidget*, const QString& title, const QString& text, BoxIcon icon)
{
    titles << title;
    texts << text;
    icons << icon;
}

QMessageBox::StandardButton ScriptedMessageBoxes::ask(QWidget*, const QString& title, const QString& text,
                                                      QMessageBox::StandardButtons buttons, QMessageBox::StandardButton)
{
    titles << title;
    texts << text;
    icons << BoxIcon::Question;
    // An empty script is handled here because the fallback depends on the buttons offered.
    return answers.empty() ? closedAnswer(buttons) : NextAnswer(answers);
}

} // namespace platform
