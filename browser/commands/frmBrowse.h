#pragma once

#include <QDialog>

class QFileSystemModel;
class QPushButton;
class QTreeView;

namespace browser::commands {

/// The folder chooser: a folder tree with "&Select", "&Cancel" and "&New Folder". Only
/// "&Select" gives an answer; Cancel, Esc and the close box all leave browsePath() empty.
class frmBrowse : public QDialog
{
    Q_OBJECT

public:
    enum Shows
    {
        Folders,        ///< folders only: the answer is a folder path ending in "/"
        FoldersAndFiles ///< files too, to choose a program: the answer is the chosen path
    };

    frmBrowse(const QString& caption, const QString& startPath, Shows shows, QWidget* parent = nullptr);

    /// The chosen path, empty unless "&Select" closed the window.
    QString browsePath() const { return m_answer; }

    /// What "&Select" answers for the selected path: a folder gets its "/" (the root keeps
    /// its one), a file stays as it is; nothing selected answers nothing.
    static QString answerFor(const QString& selectedPath, bool isFolder);

private:
    void cmdSelect_Click();
    void cmdNewFolder_Click();
    QString selectedPath() const;

    QFileSystemModel* m_model = nullptr;
    QTreeView* m_tree = nullptr;
    QPushButton* m_newFolder = nullptr;
    QString m_answer;
};

} // namespace browser::commands
