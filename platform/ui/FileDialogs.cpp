/*
 * Serves file and folder requests through one interface with two implementations: one forwards to
 * Qt's static dialog functions, the other writes each request down and takes its reply from a
 * queue. fileDialogs() looks up the installed one at each call and offers the real one, built on
 * the first call, as the fallback.
 */
#include "platform/ui/FileDialogs.h"

#include <QFileDialog>

namespace platform {

namespace {

class WidgetFileDialogs : public FileDialogs
{
public:
    QString openFileName(QWidget* parent, const QString& title, const QString& startPath,
                         const QString& filter) override
    {
        return QFileDialog::getOpenFileName(parent, title, startPath, filter);
    }

    QString saveFileName(QWidget* parent, const QString& title, const QString& startPath, const QString& filter,
                         Overwrite overwrite) override
    {
        // Qt confirms an overwrite by default, so Ask needs no option and CallerAsks switches that
        // question off.
        const QFileDialog::Options options
            = overwrite == Overwrite::Ask ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite;
        return QFileDialog::getSaveFileName(parent, title, startPath, filter, nullptr, options);
    }

    QString folderName(QWidget* parent, const QString& title, const QString& startFolder) override
    {
        return QFileDialog::getExistingDirectory(parent, title, startFolder);
    }
};

} // namespace

FileDialogs& fileDialogs()
{
    static WidgetFileDialogs real;
    return Seam<FileDialogs>::current(real);
}

void installFileDialogs(FileDialogs* replacement)
{
    Seam<FileDialogs>::install(replacement);
}

QString ScriptedFileDialogs::openFileName(QWidget*, const QString& title, const QString& startPath,
                                          const QString& filter)
{
    return answer(QStringLiteral("open"), title, startPath, filter);
}

QString ScriptedFileDialogs::saveFileName(QWidget*, const QString& title, const QString& startPath,
                                          const QString& filter, Overwrite)
{
    // The overwrite mode stays out of the recorded line.
    return answer(QStringLiteral("save"), title, startPath, filter);
}

QString ScriptedFileDialogs::folderName(QWidget*, const QString& title, const QString& startFolder)
{
    return answer(QStringLiteral("folder"), title, startFolder, QString());
}

QString ScriptedFileDialogs::answer(const QString& kind, const QString& title, const QString& start,
                                    const QString& filter)
{
    // A folder request titled Pick that starts at /tmp is recorded as "folder|Pick|/tmp|": the
    // empty filter still leaves its bar.
    requests << QStringList{kind, title, start, filter}.join(QLatin1Char('|'));
    return NextAnswer(answers);
}

} // namespace platform
