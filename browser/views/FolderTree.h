#pragma once

#include <QTreeView>
#include <memory>

class QAbstractFileIconProvider;
class QFileSystemModel;

namespace browser {

/// The folder tree `tvExplore`: the file system from "/", folders only or folders and
/// files. Picking an item reports its full path and name; a double click reports it too.
/// Only the user's own choice is reported: a click, the keys, or navigate(). The current
/// row that moves by itself (the model dropping a folder renamed or removed elsewhere, the
/// view taking a row as it gets the focus) reports nothing.
class FolderTree : public QTreeView
{
    Q_OBJECT

public:
    explicit FolderTree(QWidget* parent = nullptr);
    ~FolderTree() override;

    void setShowFiles(bool on);
    bool showFiles() const { return m_showFiles; }
    /// Selects the item of a path and reports it as picked; false, with nothing selected or
    /// reported, for an empty path or one that does not exist.
    bool navigate(const QString& path);

signals:
    void itemPicked(const QString& path, const QString& name);
    void itemOpened(const QString& path);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void keepTargetInView();
    void pickMovedCurrent(const QModelIndex& before);
    void pick(const QModelIndex& index);
    void report(const QString& path, const QString& name);
    void showIcons();
    QAbstractFileIconProvider* shownIcons() const;
    QFileSystemModel* m_model;
    /// Gives no icons until the tree is first painted; then shownIcons() serves.
    std::unique_ptr<QAbstractFileIconProvider> m_startIcons;
    bool m_showFiles = false;
    QAbstractFileIconProvider* m_fileIcons = nullptr; ///< the model's own, for files shown too
    QString m_picked;                                 ///< the path last reported as picked
    QString m_scrollTarget;                           ///< the navigated folder, kept in view while its ancestors load
};

} // namespace browser
