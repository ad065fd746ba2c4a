#include "media/common/FileChooser.h"

#include <QFileDialog>

namespace media {

namespace {

class DialogFileChooser : public FileChooser
{
public:
    std::optional<QString> choose(QWidget* parent, const FileRequest& request) override
    {
        QFileDialog dialog(parent);
        dialog.setNameFilters(nameFilters(request.filter));
        dialog.setDefaultSuffix(request.defaultSuffix);
        dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().first();
    }
};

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
    installFileChooser(nullptr);
}

std::optional<QString> ScriptedFileChooser::choose(QWidget*, const FileRequest& request)
{
    requests << request;
    if (answers.empty())
        return std::nullopt;
    std::optional<QString> answer = std::move(answers.front());
    answers.pop_front();
    return answer;
}

QStringList nameFilters(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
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
