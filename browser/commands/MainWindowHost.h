#pragma once

#include "browser/commands/FileOperation.h"

namespace browser::commands {

class CommandWindow;

/// The main window as the file commands see it: the items of the view in use with their
/// selection (commands::ViewItems), its progress bar and its lists.
class MainWindowHost : public FileOperationHost
{
public:
    explicit MainWindowHost(CommandWindow& main)
        : m_main(main)
    {
    }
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
};

} // namespace browser::commands
