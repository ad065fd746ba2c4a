#pragma once

#include <memory>

#include "browser/commands/FileOperation.h"

namespace browser::commands {

class CommandWindow;
class OperationEscape;

/// The main window as the file commands see it: the items of the view in use with their
/// selection (commands::ViewItems), its progress bar and its lists. An operation stops on an
/// Esc pressed in the main window while it runs, and on no other.
class MainWindowHost : public FileOperationHost
{
public:
    explicit MainWindowHost(CommandWindow& main);
    ~MainWindowHost() override;
    QWidget* window() override;
    QObject* context() override;
    bool stopRequested() override;
    QList<ListedFile> listedFiles() const override;
    void showProgress(int maximum) override;
    void setProgress(int value) override;
    void hideProgress() override;
    void refreshFiles() override;
    void fileRenamed(const QString& oldPath, const QString& newPath) override;

private:
    CommandWindow& m_main;
    std::unique_ptr<OperationEscape> m_escape; ///< while an operation shows its progress
};

} // namespace browser::commands
