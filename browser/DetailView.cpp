/*
 * Shows the listed files as rows of a flat tree widget and keeps each file's full path in a data
 * role of the name column, so a path moves with its row when the order changes. Rows arrive in
 * batches while sorting is suspended. Row numbers are positions in the present order, so one taken
 * before a sort may stand for another file afterwards. Mouse events go to the base class first, so
 * the selection is already up to date when the view's own signals go out.
 */
#include "browser/DetailView.h"

#include <QHeaderView>
#include <QMouseEvent>

#include "browser/BrowserPictures.h"

namespace browser {

namespace {
constexpr int kPathRole = Qt::UserRole + 1;

// Names sort by their text without regard to case, as the file list orders them.
class RowItem : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // The exact comparison breaks ties, so "A.tif" and "a.tif" keep a fixed order instead of
    // counting as equal.
    bool operator<(const QTreeWidgetItem& other) const override
    {
        // An item outside a tree has no sort column to ask for; column 0 stands in.
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        const int c = QString::compare(text(column), other.text(column), Qt::CaseInsensitive);
        return c != 0 ? c < 0 : text(column) < other.text(column);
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
    setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Modified"),
                     QString(), QString(), QString(), QString()});
    header()->resizeSection(0, 180);
    header()->resizeSection(2, 150);
    setSortedByName(true);
}

void DetailView::setKeywordTitles(const std::array<QString, 4>& titles)
{
    QTreeWidgetItem* head = headerItem();
    for (int i = 0; i < 4; ++i)
        head->setText(3 + i, titles[i]);
}

void DetailView::appendRows(const QList<DetailRow>& rows)
{
    // Sorting is off while the rows go in, and switching it back on sorts them all once. An
    // unsorted view gets its old state back too, and so keeps the order of arrival.
    const bool wasSorting = isSortingEnabled();
    setSortingEnabled(false);
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    // FileIconKind's numeric value is the index into this array, so the order here must follow
    // that of the enumerators.
    const QIcon icons[] = {RowIcon(FileIconKind::PhotoAlbum, false), RowIcon(FileIconKind::PrintSettings, false),
                           RowIcon(FileIconKind::Picture, false), RowIcon(FileIconKind::Media, false)};
    for (const DetailRow& row : rows) {
        auto* item = new RowItem;
        item->setText(0, row.name);
        item->setText(1, row.sizeText);
        item->setText(2, row.modifiedText);
        for (int i = 0; i < 4; ++i)
            item->setText(3 + i, row.keywordValues[i]);
        item->setIcon(0, icons[static_cast<int>(row.icon)]);
        item->setData(0, kPathRole, row.path);
        items.append(item);
    }
    addTopLevelItems(items);
    setSortingEnabled(wasSorting);
}

// Enabling sorting uses the header's current column, so sortItems brings the order back to the
// name, ascending. Switching it off leaves the rows where they are.
void DetailView::setSortedByName(bool sorted)
{
    m_sorted = sorted;
    setSortingEnabled(sorted);
    if (sorted)
        sortItems(0, Qt::AscendingOrder);
}

void DetailView::setGridLines(bool on)
{
    m_gridLines = on;
    setStyleSheet(on ? QStringLiteral("QTreeView::item { border-bottom: 1px solid #d0d0d0; border-right: 1px solid #d0d0d0; }")
                     : QString());
}

// A row out of range has no item and gives an empty string.
QString DetailView::pathAt(int row) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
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

// Gives -1 for a point below the last row or on blank space.
int DetailView::rowAtPoint(const QPoint& viewportPoint) const
{
    QTreeWidgetItem* item = itemAt(viewportPoint);
    return item ? indexOfTopLevelItem(item) : -1;
}

// A row out of range leaves nothing selected.
void DetailView::selectOnly(int row)
{
    clearSelection();
    if (QTreeWidgetItem* item = topLevelItem(row)) {
        item->setSelected(true);
        // NoUpdate moves the keyboard position without touching the selection just made.
        setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    }
}

void DetailView::mousePressEvent(QMouseEvent* event)
{
    QTreeWidget::mousePressEvent(event);
    emit pressed(event->button(), rowAtPoint(event->position().toPoint()), event->globalPosition().toPoint());
}

void DetailView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeWidget::mouseDoubleClickEvent(event);
    emit doubleClickedView();
}

} // namespace browser
