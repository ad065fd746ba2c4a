/*
 * Sends each request for a PDF path through one process-wide pointer: while a replacement is
 * installed it answers, otherwise a save dialog does.
 */
#include "printing/engine/PrintFileChoice.h"

#include <QFileDialog>

namespace printing {

namespace {

class DialogPrintFileChoice : public PrintFileChoice
{
public:
    QString choosePdfFile(QWidget* parent, const QString& title, const QString& startPath) override
    {
        return QFileDialog::getSaveFileName(parent, title, startPath, QStringLiteral("PDF File (*.pdf *.PDF)"));
    }
};

// Not owned: nothing here deletes it.
PrintFileChoice* installed = nullptr;

} // namespace

PrintFileChoice& printFileChoice()
{
    static DialogPrintFileChoice real;
    return installed ? *installed : real;
}

void installPrintFileChoice(PrintFileChoice* replacement)
{
    installed = replacement;
}

ScriptedPrintFileChoice::ScriptedPrintFileChoice()
{
    installPrintFileChoice(this);
}

ScriptedPrintFileChoice::~ScriptedPrintFileChoice()
{
    // Another replacement may have been installed since; it stays in force, because only the
    // current one clears the pointer.
    if (installed == this)
        installPrintFileChoice(nullptr);
}

QString ScriptedPrintFileChoice::choosePdfFile(QWidget*, const QString& title, const QString&)
{
    titles << title;
    return answers.isEmpty() ? QString() : answers.takeFirst();
}

} // namespace printing
