#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>

class QWidget;

namespace media {

/// One file dialog as the media windows ask for it: the filter in the "desc|patterns|..."
/// form the windows keep, and whether it saves.
struct FileRequest
{
    QString filter;
    QString defaultSuffix;
    bool save = false;
    QString title = {};
    QString startPath = {}; ///< a folder or a proposed file
};

/// The media windows' file dialogs, behind one seam so tests can answer them (cancel is
/// an empty answer). Small on purpose: the real one asks the suite's file-dialog seam
/// (platform/ui/FileDialogs.h), and a save never replaces a file without asking.
class FileChooser
{
public:
    virtual ~FileChooser() = default;
    virtual std::optional<QString> choose(QWidget* parent, const FileRequest& request) = 0;
};

/// Real dialogs unless a test installed others.
FileChooser& fileChooser();
void installFileChooser(FileChooser* replacement);

/// Answers from a script in order (an empty script cancels) and records the requests.
class ScriptedFileChooser : public FileChooser
{
public:
    ScriptedFileChooser();
    ~ScriptedFileChooser() override;
    std::optional<QString> choose(QWidget* parent, const FileRequest& request) override;

    std::deque<std::optional<QString>> answers;
    QList<FileRequest> requests;
};

/// "Desc (*.a;*.b)|*.a;*.b|..." as Qt name filters ("Desc (*.a;*.b) (*.a *.b)"); empty
/// patterns (a trailing ";") are dropped.
QStringList nameFilters(const QString& filter);

} // namespace media
