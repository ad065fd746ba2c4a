#pragma once

#include <QMainWindow>
#include <functional>

class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeView;

namespace browser::find {

/// "Find Files": searches a folder, and optionally the folders below it, for names that
/// match the search string's patterns and lists the hits. The search runs on the window
/// thread and yields once per folder, so Cancel works while it runs.
class frmLocate : public QMainWindow
{
    Q_OBJECT

public:
    /// startFolder is where the folder view starts; exitProgram is what "E&xit" does: it
    /// ends the whole program at once, saving nothing.
    frmLocate(const QString& startFolder, std::function<void()> exitProgram, QWidget* parent = nullptr);

    /// Starts a search of the chosen folder with the search text; nothing while one runs.
    void StartSearch();
    /// Ends a running search at its next comparison that fails.
    void Cancel() { m_cancel = true; }
    bool isSearching() const { return m_searching; }

    void setSearchText(const QString& text);
    void setFolder(const QString& folder);
    QString folder() const { return m_folder; }
    void setIncludeSubfolders(bool on);

    QListWidget* results() const { return m_list1; }
    QString statusText() const;
    QPushButton* findButton() const { return m_cmdAction[0]; }

private:
    void BuildControls();
    void BuildMenu(std::function<void()> exitProgram);
    void OnDriveChosen(int index);
    void FlushLines();
    void LogSearch() const;

    QLineEdit* m_text1 = nullptr;
    QCheckBox* m_check1 = nullptr;
    QPushButton* m_cmdAction[2] = {};
    QComboBox* m_drive1 = nullptr;
    QTreeView* m_dir1 = nullptr;
    QFileSystemModel* m_folders = nullptr;
    QListWidget* m_list1 = nullptr;
    QLabel* m_status = nullptr;

    QString m_folder;
    QStringList m_pending; ///< hits not yet shown
    bool m_searching = false;
    bool m_cancel = false;
};

} // namespace browser::find
