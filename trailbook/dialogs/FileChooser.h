#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>

class QWidget;

namespace trailbook {

/// The file choices of Trailbook's Save List and Open List. The program asks the user;
/// tests answer from a script. (A shared file-dialog seam of the platform can stand
/// behind the real one without the callers noticing.)
class FileChooser
{
public:
    virtual ~FileChooser() = default;
    /// The file to write, or nothing for Cancel. proposedName is in startFolder.
    virtual std::optional<QString> saveFile(QWidget* parent, const QString& startFolder, const QString& proposedName,
                                            const QString& filter)
        = 0;
    /// The file to read, or nothing for Cancel.
    virtual std::optional<QString> openFile(QWidget* parent, const QString& startFolder, const QString& filter) = 0;
};

/// The system's file dialogs.
class WidgetFileChooser : public FileChooser
{
public:
    std::optional<QString> saveFile(QWidget* parent, const QString& startFolder, const QString& proposedName,
                                    const QString& filter) override;
    std::optional<QString> openFile(QWidget* parent, const QString& startFolder, const QString& filter) override;
};

/// File choices for tests: answers from the front of `answers` (empty answers Cancel);
/// what each dialog was shown with is recorded.
class ScriptedFileChooser : public FileChooser
{
public:
    std::optional<QString> saveFile(QWidget* parent, const QString& startFolder, const QString& proposedName,
                                    const QString& filter) override;
    std::optional<QString> openFile(QWidget* parent, const QString& startFolder, const QString& filter) override;

    std::deque<std::optional<QString>> answers;
    QStringList startFolders;
    QStringList proposedNames; ///< of Save dialogs
    QStringList filters;
};

/// The filter of both marker list dialogs.
inline const QString kMarkerListFilter = QStringLiteral("Text Files (*.txt);;All Files (*.*)");

} // namespace trailbook
