#include "browser/views/FolderTree.h"

#include <QAbstractFileIconProvider>
#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLoggingCategory>
#include <QTimer>

#include "platform/ui/FolderIcons.h"

namespace browser {

Q_LOGGING_CATEGORY(lcTree, "lumora.browser.tree", QtWarningMsg)

namespace {

// A folder's icon comes from the MIME database and the icon theme on disk, asked for every
// folder the tree loads: at start-up, the root's folders and those down to the first one
// shown, which kept the window from its first paint. The tree is painted once without
// them, and they follow straight after.
class NoIcons : public QAbstractFileIconProvider
{
public:
    QIcon icon(IconType) const override { return {}; }
    QIcon icon(const QFileInfo&) const override { return {}; }
    QString type(const QFileInfo&) const override { return {}; } // the type column is hidden
};

} // namespace

FolderTree::FolderTree(QWidget* parent)
    : QTreeView(parent)
    , m_model(new QFileSystemModel(this))
    , m_startIcons(std::make_unique<NoIcons>())
{
    setObjectName(QStringLiteral("tvExplore"));
    m_fileIcons = m_model->iconProvider();
    m_model->setIconProvider(m_startIcons.get());
    m_model->setRootPath(QStringLiteral("/"));
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_model->setReadOnly(true);
    setModel(m_model);
    for (int column = 1; column < m_model->columnCount(); ++column)
        hideColumn(column);
    header()->hide();
    setRootIndex(m_model->index(QStringLiteral("/")).parent());
    setUniformRowHeights(true);
    // A press reaches here after it made its row current and highlighted it: the picked
    // folder is highlighted for the length of its listing. A press on the current row
    // picks it too, as the model may have moved the current row there by itself.
    connect(this, &QTreeView::pressed, this, &FolderTree::pick);
    // Folders load and sort in the background: rows above the navigated folder keep
    // arriving after navigate() scrolled to it, so it is brought back into view until the
    // user takes the tree in hand.
    connect(m_model, &QFileSystemModel::directoryLoaded, this, &FolderTree::keepTargetInView);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, &FolderTree::keepTargetInView);
    connect(this, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit itemOpened(m_model->filePath(index));
    });
}

FolderTree::~FolderTree() = default;

void FolderTree::setShowFiles(bool on)
{
    m_showFiles = on;
    if (!m_startIcons)
        m_model->setIconProvider(shownIcons());
    m_model->setFilter(on ? (QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot)
                          : (QDir::AllDirs | QDir::NoDotAndDotDot));
}

namespace {

// The file system model loads, stats and watches every folder on the way to the one the
// tree opens, each through its whole path, and the tree lays out every open level again as
// each one loads: the cost grows with the square of the depth, and a folder 1,500 deep kept
// the window busy for minutes before its listing. Deeper folders are listed all the same;
// the tree opens only this far towards them.
constexpr int kDeepestOpenedLevel = 128;

QString openedInTree(const QString& folder)
{
    const QStringList parts = folder.split(QLatin1Char('/'));
    return parts.size() <= kDeepestOpenedLevel + 1 ? folder : parts.mid(0, kDeepestOpenedLevel + 1).join('/');
}

} // namespace

bool FolderTree::navigate(const QString& path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    QString target = path;
    if (target.size() > 1 && target.endsWith(QLatin1Char('/')))
        target.chop(1);
    const QString opened = openedInTree(target);
    const QModelIndex index = m_model->index(opened);
    if (!index.isValid()) {
        // The model has no row for the folder (yet): its parent is still being read in the
        // background, or the folder is one the tree hides. The folder asked for is listed
        // all the same; the tree brings it into view once it loads.
        qCDebug(lcTree).noquote() << "not in the tree yet:" << target;
        m_scrollTarget = opened;
        report(target, QFileInfo(target).fileName());
        return true;
    }
    // Each folder on the way is read for its other sub-folders here: a view that has not
    // laid itself out yet (just shown, at start-up) only notes the opening, and the read its
    // layout asks for later never came back, leaving the path as the folders' only rows.
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent()) {
        if (m_model->canFetchMore(up))
            m_model->fetchMore(up);
        expand(up);
    }
    m_scrollTarget = opened;
    scrollTo(index, QAbstractItemView::PositionAtCenter);
    // The folder, or the deepest one opened towards it, becomes the highlighted current
    // row: a view without a current row would take its first one when it gets the focus.
    setCurrentIndex(index);
    if (opened != target)
        report(target, QFileInfo(target).fileName());
    else
        report(m_model->filePath(index), m_model->fileName(index));
    return true;
}

void FolderTree::report(const QString& path, const QString& name)
{
    m_picked = path;
    emit itemPicked(path, name);
}

// The user's pick of a row, highlighted as the folder listed; the folder already listed
// is not listed again.
void FolderTree::pick(const QModelIndex& index)
{
    if (!index.isValid() || m_model->filePath(index) == m_picked)
        return;
    selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    report(m_model->filePath(index), m_model->fileName(index));
}

// Keys and a drag with the button held move the current row: where the user's input
// took it is a pick.
void FolderTree::pickMovedCurrent(const QModelIndex& before)
{
    if (currentIndex() != before)
        pick(currentIndex());
}

void FolderTree::keepTargetInView()
{
    if (m_scrollTarget.isEmpty())
        return;
    executeDelayedItemsLayout(); // the new rows must have their places before scrolling
    scrollTo(m_model->index(m_scrollTarget), QAbstractItemView::PositionAtCenter);
}

void FolderTree::paintEvent(QPaintEvent* event)
{
    QTreeView::paintEvent(event);
    if (m_startIcons)
        QTimer::singleShot(0, this, &FolderTree::showIcons);
}

// Files that come and go in a shown folder (the home folder, a folder being filled) would
// each be looked up in the MIME database on the window's thread, so the model's own
// provider serves only while files are shown.
QAbstractFileIconProvider* FolderTree::shownIcons() const
{
    return m_showFiles ? m_fileIcons : platform::FolderOnlyIcons();
}

void FolderTree::showIcons()
{
    if (!m_startIcons)
        return;
    m_model->setIconProvider(shownIcons()); // gives every loaded item its icon
    m_startIcons.reset();
    doItemsLayout();
    viewport()->update();
}

void FolderTree::mousePressEvent(QMouseEvent* event)
{
    m_scrollTarget.clear();
    QTreeView::mousePressEvent(event);
}

void FolderTree::mouseMoveEvent(QMouseEvent* event)
{
    const QPersistentModelIndex before = currentIndex();
    QTreeView::mouseMoveEvent(event);
    pickMovedCurrent(before);
}

void FolderTree::wheelEvent(QWheelEvent* event)
{
    m_scrollTarget.clear();
    QTreeView::wheelEvent(event);
}

void FolderTree::keyPressEvent(QKeyEvent* event)
{
    m_scrollTarget.clear();
    const QPersistentModelIndex before = currentIndex();
    QTreeView::keyPressEvent(event);
    pickMovedCurrent(before);
}

} // namespace browser
