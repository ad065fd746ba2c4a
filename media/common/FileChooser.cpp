/*
 * Answers file requests through one replaceable chooser: the real dialogs by default, or whichever
 * object was installed last. Callers get it from fileChooser and receive either a name or an unset
 * value for cancel.
 */
#include "media/common/FileChooser.h"

#include <QFileInfo>

#include "media/common/FrameSaving.h"
#include "platform/ui/FileDialogs.h"

namespace media {

namespace {

// The suite's file dialogs; a default suffix is added before the overwrite question, so
// the question is about the name that will be written.
class DialogFileChooser : public FileChooser
{
public:
    std::optional<QString> choose(QWidget* parent, const FileRequest& request) override
    {
        const QString filter = nameFilters(request.filter).join(QStringLiteral(";;"));
        platform::FileDialogs& dialogs = platform::fileDialogs();
        if (!request.save) {
            const QString name = dialogs.openFileName(parent, request.title, request.startPath, filter);
            return name.isEmpty() ? std::nullopt : std::optional<QString>(name);
        }
        // The filter goes over unconverted, because ChooseSaveName turns the "|" form into name
        // filters itself.
        const QString name
            = ChooseSaveName(parent, request.title, request.startPath, request.filter, request.defaultSuffix);
        return name.isEmpty() ? std::nullopt : std::optional<QString>(name);
    }
};

// Not owned; null means the real dialogs are used.
FileChooser* installed = nullptr;

} // namespace

FileChooser& fileChooser()
{
    static DialogFileChooser real;
    return installed ? *installed : real;
}

void installFileChooser(FileChooser* replacement)
{
    installed = replacement;
}

ScriptedFileChooser::ScriptedFileChooser()
{
    installFileChooser(this);
}

ScriptedFileChooser::~ScriptedFileChooser()
{
    // Goes back to the real dialogs, not to a chooser installed earlier, so scripted choosers
    // don't nest.
    installFileChooser(nullptr);
}

std::optional<QString> ScriptedFileChooser::choose(QWidget*, const FileRequest& request)
{
    requests << request;
    // An empty script and an unset answer both cancel, but only the unset answer is used up.
    if (answers.empty() || !answers.front()) {
        if (!answers.empty())
            answers.pop_front();
        return std::nullopt;
    }
    const QString answer = *answers.front();
    answers.pop_front();
    return answer;
}

QStringList nameFilters(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Parts are read in pairs, so a description without patterns after it is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(QLatin1Char(';')))
            if (!p.trimmed().isEmpty())
                patterns << p.trimmed();
        filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(QLatin1Char(' ')));
    }
    return filters;
}

} // namespace media
