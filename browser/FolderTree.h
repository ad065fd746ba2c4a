#pragma once

#include <QTreeView>

class QAbstractFileIconProvider;
class QFileSystemModel;

namespace browser {

/// The folder tree `tvExplore`: the file system from "/", folders only or folders and
/// files. Picking an item reports its full path and name; a double click reports it too.
class FolderTree : public QTreeView
{
    Q_OBJECT

public:
    explicit FolderTree(QWidget* parent = nullptr);

    void setShowFiles(bool on);
    bool showFiles() const { return m_showFiles; }
    /// Selects the item of a path (the home folder for an empty or vanished path),
    /// which reports its selection as a pick.
    void navigate(const QString& path);

signals:
    void itemPicked(const QString& path, const QString& name);
    void itemOpened(const QString& path);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void keepTargetInView();
    QFileSystemModel* m_model;
    bool m_showFiles = false;
    QAbstractFileIconProvider* m_fileIcons = nullptr; ///< the model's own, for files shown too
    QString m_scrollTarget;                           ///< the navigated folder, kept in view while its ancestors load
};

} // namespace browser
