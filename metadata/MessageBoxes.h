#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace metadata {

/// The message boxes of the metadata windows (OK only). The process shows real boxes;
/// tests install a ScriptedMessageBoxes, which records what would have been shown.
class MessageBoxes
{
public:
    virtual ~MessageBoxes() = default;
    virtual void inform(QWidget* parent, const QString& title, const QString& text) = 0;
};

/// The process-wide message boxes: real ones unless a test installed others.
MessageBoxes& messageBoxes();

/// Installs message boxes for the process (nullptr restores the real ones); the caller
/// keeps ownership and keeps them alive while installed.
void installMessageBoxes(MessageBoxes* replacement);

/// Message boxes for tests: every box is answered at once and recorded. Installs itself
/// for its lifetime.
class ScriptedMessageBoxes : public MessageBoxes
{
public:
    ScriptedMessageBoxes();
    ~ScriptedMessageBoxes() override;
    void inform(QWidget* parent, const QString& title, const QString& text) override;

    QStringList titles;
    QStringList texts;
};

} // namespace metadata
