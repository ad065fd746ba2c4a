#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <deque>

#include "platform/Seam.h"

class QWidget;

namespace platform {

/// The icon beside a box's text.
enum class BoxIcon
{
    None,
    Information,
    Critical, ///< the stop sign of an error that ended something
    Exclamation,
    Question,
};

/// Every message box of the suite goes through here, so that tests can answer them.
/// The process shows real boxes; a test installs ScriptedMessageBoxes, which records
/// what would have been shown and answers from a script.
class MessageBoxes
{
public:
    virtual ~MessageBoxes() = default;

    /// A notice with an OK button and the given icon.
    virtual void inform(QWidget* parent, const QString& title, const QString& text, BoxIcon icon) = 0;
    /// A notice with an OK button and the information icon.
    void inform(QWidget* parent, const QString& title, const QString& text)
    {
        inform(parent, title, text, BoxIcon::Information);
    }

    /// A question with the given buttons and the question icon; the button the user chose (or Cancel, No or
    /// Escape when the box was closed otherwise).
    virtual QMessageBox::StandardButton ask(QWidget* parent, const QString& title, const QString& text,
                                            QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton)
        = 0;
};

/// A text as a window shows it: texts keep their line breaks as written (LF CR or CR LF)
/// and either pair shows as one break, a CR left alone as a break of its own.
QString ShownText(QString text);

/// The process-wide message boxes: real ones unless a test installed others.
MessageBoxes& messageBoxes();

/// Installs message boxes for the process (nullptr restores the real ones); the caller
/// keeps ownership and keeps them alive while installed.
void installMessageBoxes(MessageBoxes* replacement);

/// Message boxes for tests: every box is recorded and answered at once, questions from
/// `answers` in order (an empty script answers as a closed box would). Installs itself
/// for its lifetime.
class ScriptedMessageBoxes : public InstalledWhileAlive<MessageBoxes>
{
public:
    using MessageBoxes::inform;
    void inform(QWidget* parent, const QString& title, const QString& text, BoxIcon icon) override;
    QMessageBox::StandardButton ask(QWidget* parent, const QString& title, const QString& text,
                                    QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton) override;

    QStringList titles;   ///< of every box, in order
    QStringList texts;    ///< of every box, in order
    QList<BoxIcon> icons; ///< of every box, in order (Question for every ask)
    std::deque<QMessageBox::StandardButton> answers;
};

} // namespace platform
