#pragma once

#include <QMainWindow>
#include <functional>

#include "browser/find/FileSearch.h"
#include "platform/jobs/Job.h"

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
/// match the search string's patterns and lists the hits. The search walks the disk off the
/// window's thread; its hits and the folder it is in come in as it finds them, in its order,
/// so the window answers and Cancel, Esc, Close and Exit stop it at once.
class frmLocate : public QMainWindow
{
    Q_OBJECT

public:
    /// startFolder is where the folder view starts; exitProgram is what "E&xit" does: it
    /// ends the whole program at once, saving nothing.
    frmLocate(const QString& startFolder, std::function<void()> exitProgram, QWidget* parent = nullptr);

    /// Starts a search of the chosen folder with the search text, ending a running one
    /// first: the last search asked for is the one listed. Returns at once.
    void startSearch();
    /// Ends a running search: the lines shown so far stay, the status keeps the folder it
    /// was in and no summary is made.
    void cancel();
    bool isSearching() const { return m_searching; }

    void setSearchText(const QString& text);
    void setFolder(const QString& folder);
    QString folder() const { return m_folder; }
    void setIncludeSubfolders(bool on);

    QListWidget* results() const { return m_list1; }
    QString statusText() const;
    QPushButton* findButton() const { return m_cmdAction[0]; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildMenu(std::function<void()> exitProgram);
    void onDriveChosen(int index);
    void showFound(const QStringList& lines, const QString& folder);
    void searchEnded(const FileSearch::Result& result);
    void stopWaiting();
    void logSearch() const;

    QLineEdit* m_text1 = nullptr;
    QCheckBox* m_check1 = nullptr;
    QPushButton* m_cmdAction[2] = {};
    QComboBox* m_drive1 = nullptr;
    QTreeView* m_dir1 = nullptr;
    QFileSystemModel* m_folders = nullptr;
    QListWidget* m_list1 = nullptr;
    QLabel* m_status = nullptr;

    QString m_folder;
    bool m_searching = false;
    platform::jobs::Job<FileSearch::Result> m_search{this};
};

} // namespace browser::find
