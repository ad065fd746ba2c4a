/*
 * Shows a listing through two widgets on one model and one selection: the tree draws the report,
 * and an icon list laid over it draws the other styles. Presses, keys and double clicks in either
 * end in the same signals, so a listener need not know which was used. Rows are filled in with
 * sorting off and then sorted by name, once per append or once for a whole run of batches. A row
 * number is a position in the view, so a sort can change which file it means, while the path moves
 * with its item.
 */
#include "browser/views/DetailView.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>

#include "browser/views/BrowserPictures.h"
#include "browser/views/ViewChoice.h"

namespace browser {

namespace {
constexpr int kPathRole = Qt::UserRole + 1;

// Names sort by their text without regard to case, as the file list orders them.
class RowItem : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // An item outside a tree has no sort column and compares by its first. Texts that differ only
    // in case are then compared exactly, so "A.jpg" comes before "a.jpg" and their order does not
    // depend on how they arrived.
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        const int c = QString::compare(text(column), other.text(column), Qt::CaseInsensitive);
        return c != 0 ? c < 0 : text(column) < other.text(column);
    }
};

// The icon list of styles 0 to 2. Its presses and keys reach the window as the report's
// do, with the row they hit, after the list has selected.
class IconRows : public QListView
{
public:
    using QListView::QListView;
    std::function<void(Qt::MouseButton, int, const QPoint&)> onPress;
    std::function<void()> onDoubleClick;
    std::function<void(const QPersistentModelIndex& before)> onKey;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // The base class selects, so it sees only presses that may choose. The callback runs for
        // any button, with -1 for a press on empty space.
        if (ButtonChooses(*event))
            QListView::mousePressEvent(event);
        const QModelIndex index = indexAt(event->position().toPoint());
        if (onPress)
            onPress(event->button(), index.isValid() ? index.row() : -1, event->globalPosition().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Filtered by the same test as the press, so the base class gets no release for a press it
        // was not given.
        if (ButtonChooses(*event))
            QListView::mouseReleaseEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        QListView::mouseDoubleClickEvent(event);
        if (onDoubleClick)
            onDoubleClick();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        // Persistent, so that it still names the same row if rows move while the key is handled.
        const QPersistentModelIndex before = currentIndex();
        QListView::keyPressEvent(event);
        if (onKey)
            onKey(before);
    }
};
} // namespace

DetailView::DetailView(QWidget* parent)
    : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("lvSelected"));
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setFrameShape(QFrame::NoFrame);
    setColumnCount(7);
    setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Modified"), QString(), QString(),
                     QString(), QString()});
    headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    header()->resizeSection(0, 180);
    header()->resizeSection(2, 150);
    setIconSize(QSize(16, 16));
    setSortedByName(true);

    // The icon styles draw the very rows of the report: same model, same selection.
    auto* icons = new IconRows(this);
    icons->onPress
        = [this](Qt::MouseButton button, int row, const QPoint& global) { emit pressed(button, row, global); };
    icons->onDoubleClick = [this] { emit doubleClickedView(); };
    icons->onKey = [this](const QPersistentModelIndex& before) { reportKeyMove(before); };
    m_iconList = icons;
    m_iconList->setObjectName(QStringLiteral("lvSelectedIcons"));
    // The order matters: setModel() gives the list a selection model of its own, which the next
    // line replaces with the report's.
    m_iconList->setModel(model());
    m_iconList->setSelectionModel(selectionModel());
    m_iconList->setModelColumn(0);
    m_iconList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_iconList->setMovement(QListView::Static);
    m_iconList->setResizeMode(QListView::Adjust);
    m_iconList->setFrameShape(QFrame::NoFrame);
    m_iconList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_iconList->hide();
}

QPoint DetailView::rowCentreOnScreen(int row) const
{
    // In the report this is the middle of the name cell, not of the whole row.
    if (m_style == 3)
        return viewport()->mapToGlobal(visualRect(indexFromItem(topLevelItem(row), 0)).center());
    return m_iconList->viewport()->mapToGlobal(m_iconList->visualRect(model()->index(row, 0)).center());
}

void DetailView::setListStyle(int style)
{
    if (style < 0 || style > 3)
        return;
    m_style = style;
    if (style == 3) {
        // Hiding the list uncovers the report. The focus proxy must go too, or the keyboard focus
        // would still be sent to the hidden list.
        m_iconList->hide();
        setFocusProxy(nullptr);
        return;
    }
    if (style == 0) {
        m_iconList->setViewMode(QListView::IconMode);
        m_iconList->setFlow(QListView::LeftToRight);
        m_iconList->setIconSize(QSize(32, 32));
        m_iconList->setGridSize(QSize(96, 64));
        m_iconList->setWordWrap(true);
    } else {
        m_iconList->setViewMode(QListView::ListMode);
        // Small icons fill rows, the list fills columns.
        m_iconList->setFlow(style == 1 ? QListView::LeftToRight : QListView::TopToBottom);
        m_iconList->setIconSize(QSize(16, 16));
        // An empty size switches off the 96 by 64 grid that style 0 may have left.
        m_iconList->setGridSize(QSize());
        m_iconList->setWordWrap(false);
    }
    // The icon mode would let the user drag the icons about; the rows keep their order.
    m_iconList->setMovement(QListView::Static);
    m_iconList->setDragEnabled(false);
    m_iconList->setWrapping(true);
    m_iconList->setGeometry(rect());
    m_iconList->raise();
    m_iconList->show();
    // Focus given to this view goes on to the list, so keys act on the rows the user sees.
    setFocusProxy(m_iconList);
    if (currentIndex().isValid())
        m_iconList->scrollTo(currentIndex());
}

void DetailView::setKeywordTitles(const std::array<QString, 4>& titles)
{
    QTreeWidgetItem* head = headerItem();
    for (int i = 0; i < 4; ++i)
        head->setText(3 + i, titles[i]);
}

void DetailView::appendRows(const QList<DetailRow>& rows)
{
    const bool wasSorting = isSortingEnabled();
    // Sorting is off while rows go in, so they land at the end in the order given. Within a batch
    // run it was off already, and the sort waits for endRows().
    setSortingEnabled(false);
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    // Each icon holds its small and its large picture; every style takes the size it draws.
    QIcon icons[4];
    // Counts on the kinds being numbered 0 to 3, as does the lookup by row.icon below. A further
    // kind needs a larger array and a longer loop.
    for (int kind = 0; kind < 4; ++kind) {
        icons[kind] = RowIcon(static_cast<FileIconKind>(kind), false);
        icons[kind].addPixmap(RowIcon(static_cast<FileIconKind>(kind), true).pixmap(32, 32));
    }
    for (const DetailRow& row : rows) {
        // The item has no parent while it is filled, so setting its cells notifies no view.
        // addTopLevelItems() then hands it to the tree, which owns it.
        auto* item = new RowItem;
        item->setText(0, row.name);
        item->setText(1, row.sizeText);
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter); // a number, aligned by its units
        item->setText(2, row.modifiedText);
        for (int i = 0; i < 4; ++i)
            item->setText(3 + i, row.keywordValues[i]);
        item->setIcon(0, icons[static_cast<int>(row.icon)]);
        item->setData(0, kPathRole, row.path);
        items.append(item);
    }
    addTopLevelItems(items);
    if (!m_takingRows)
        sortByName(wasSorting);
}

void DetailView::beginRows()
{
    m_takingRows = true;
    // m_sorted keeps the caller's wish meanwhile. A setSortedByName() during the batches changes
    // only that, and endRows() applies it.
    setSortingEnabled(false);
}

void DetailView::endRows()
{
    // Without a matching beginRows() there is nothing to finish, and no sort is made.
    if (!m_takingRows)
        return;
    m_takingRows = false;
    sortByName(m_sorted);
}

void DetailView::setSortedByName(bool sorted)
{
    m_sorted = sorted;
    if (!m_takingRows)
        sortByName(sorted);
}

// Rows sort by name only. A header click that sorted by another column would move the
// rows away from the path list, which the file commands index by row.
void DetailView::sortByName(bool on)
{
    // Enabling sorting makes the header clickable and sorts by whichever column it has marked. So
    // clicking is switched off afterwards, and the name column is set last. Disabling leaves the
    // rows where they are.
    setSortingEnabled(on);
    header()->setSectionsClickable(false);
    if (on)
        sortItems(0, Qt::AscendingOrder);
}

void DetailView::setGridLines(bool on)
{
    m_gridLines = on;
    // The rule names QTreeView, so the icon list, though a child of this view, gets no lines. An
    // empty sheet removes them.
    setStyleSheet(
        on ? QStringLiteral("QTreeView::item { border-bottom: 1px solid #d0d0d0; border-right: 1px solid #d0d0d0; }")
           : QString());
}

void DetailView::setPathAt(int row, const QString& path)
{
    if (QTreeWidgetItem* item = topLevelItem(row))
        item->setData(0, kPathRole, path);
}

QString DetailView::pathAt(int row) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    // A row out of range gives an empty path.
    return item ? item->data(0, kPathRole).toString() : QString();
}

QStringList DetailView::paths() const
{
    QStringList result;
    result.reserve(rowCount());
    for (int i = 0; i < rowCount(); ++i)
        result.append(pathAt(i));
    return result;
}

bool DetailView::rowSelected(int row) const
{
    return selectionModel()->isSelected(model()->index(row, 0));
}

int DetailView::rowAtPoint(const QPoint& viewportPoint) const
{
    if (m_style != 3) {
        const QModelIndex index = m_iconList->indexAt(viewportPoint);
        return index.isValid() ? index.row() : -1;
    }
    QTreeWidgetItem* item = itemAt(viewportPoint);
    return item ? indexOfTopLevelItem(item) : -1;
}

void DetailView::selectOnly(int row)
{
    // Comes before the row is looked up, so a row out of range leaves nothing selected.
    clearSelection();
    if (QTreeWidgetItem* item = topLevelItem(row)) {
        item->setSelected(true);
        // NoUpdate moves only the current row, where the next arrow key starts, and leaves the
        // selection just made as it is.
        setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
        if (m_style != 3)
            m_iconList->scrollTo(indexFromItem(item));
    }
}

void DetailView::mousePressEvent(QMouseEvent* event)
{
    if (ButtonChooses(*event))
        QTreeWidget::mousePressEvent(event);
    // Sent after the base class has selected, so a listener finds the new selection in place.
    // Other buttons are reported too, with the selection unchanged.
    emit pressed(event->button(), rowAtPoint(event->position().toPoint()), event->globalPosition().toPoint());
}

void DetailView::mouseReleaseEvent(QMouseEvent* event)
{
    if (ButtonChooses(*event))
        QTreeWidget::mouseReleaseEvent(event);
}

void DetailView::keyPressEvent(QKeyEvent* event)
{
    const QPersistentModelIndex before = currentIndex();
    QTreeWidget::keyPressEvent(event);
    reportKeyMove(before);
}

// The icon list shares the report's rows and selection: a row of either is a row of both.
void DetailView::reportKeyMove(const QPersistentModelIndex& before)
{
    // A negative result means the key moved to no other row, and nothing is sent.
    const int moved = RowKeyMovedTo(*this, before);
    if (moved >= 0)
        emit keyMoved(moved);
}

void DetailView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeWidget::mouseDoubleClickEvent(event);
    // The signal carries no row; a listener has to ask the view for the current one.
    emit doubleClickedView();
}

void DetailView::resizeEvent(QResizeEvent* event)
{
    QTreeWidget::resizeEvent(event);
    // The list is in no layout, so it is resized by hand, even while hidden, to keep covering the
    // whole report.
    m_iconList->setGeometry(rect());
}

} // namespace browser
