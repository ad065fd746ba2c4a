#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace printing {

/// Where printing asks the user for a file: a PDF to print to when the machine has no
/// printer. The process shows a file dialog; tests install ScriptedPrintFileChoice.
class PrintFileChoice
{
public:
    virtual ~PrintFileChoice() = default;
    /// The chosen path, or empty when the user cancelled.
    virtual QString choosePdfFile(QWidget* parent, const QString& title, const QString& startPath) = 0;
};

PrintFileChoice& printFileChoice();
/// Installs a replacement (nullptr restores the real one); the caller keeps it alive.
void installPrintFileChoice(PrintFileChoice* replacement);

/// Answers from a script in order (an empty script cancels) and records every title.
/// Installs itself for its lifetime.
class ScriptedPrintFileChoice : public PrintFileChoice
{
public:
    ScriptedPrintFileChoice();
    ~ScriptedPrintFileChoice() override;
    QString choosePdfFile(QWidget* parent, const QString& title, const QString& startPath) override;

    QStringList answers;
    QStringList titles;
};

} // namespace printing
