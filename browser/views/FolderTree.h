#pragma once

#include <QTreeView>
#include <memory>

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
    ~FolderTree() override;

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
    void paintEvent(QPaintEvent* event) override;

private:
    void keepTargetInView();
    void showIcons();
    QAbstractFileIconProvider* shownIcons() const;
    QFileSystemModel* m_model;
    /// Gives no icons until the tree is first painted; then shownIcons() serves.
    std::unique_ptr<QAbstractFileIconProvider> m_startIcons;
    bool m_showFiles = false;
    QAbstractFileIconProvider* m_fileIcons = nullptr; ///< the model's own, for files shown too
    bool m_quietCurrent = false;                      ///< the current row moves without listing its folder
    QString m_scrollTarget;                           ///< the navigated folder, kept in view while its ancestors load
};

} // namespace browser
