/*
 * Backs a list view with a sorted name store that its model reads directly. Additions,
 * replacements and removals go through the model, which brackets each change of the names with the
 * notifications Qt needs to keep the view in step; the resulting names then go to the debug log.
 * The selected rows and the current row are not stored here: the view's selection model holds
 * them, and they are read and set there.
 */
#include "trailbook/window/WidgetMarkerListBox.h"

#include <QAbstractListModel>
#include <QListView>
#include <QLoggingCategory>
#include <algorithm>

#include "markers/SortedNames.h"

namespace trailbook {

namespace {

// What the list shows after each change, for the end-to-end checks (off unless
// QT_LOGGING_RULES asks).
Q_LOGGING_CATEGORY(lcMarkerList, "trailbook.markers", QtWarningMsg)

void logShownNames(const QStringList& names)
{
    if (lcMarkerList().isDebugEnabled())
        qCDebug(lcMarkerList).noquote() << "shows:" << names.join(QLatin1Char('|'));
}

} // namespace

/// The sorted names, one read-only row each, read where they are kept: nothing is made
/// per row.
class MarkerNamesModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : names.count(); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= names.count() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        return names.at(index.row());
    }

    int insert(const QString& name)
    {
        // The view must hear the row before the names change, so the place is looked up first. The
        // insert that follows has to pick the same row, or the view would be told of the wrong
        // one.
        const int row = names.insertionRow(name);
        beginInsertRows({}, row, row);
        names.insert(name);
        endInsertRows();
        return row;
    }
    void assign(const QStringList& list)
    {
        // A reset makes the view drop its selection and current entry, since the old row numbers
        // no longer stand for the same names.
        beginResetModel();
        names.assign(list);
        endResetModel();
    }
    void removeAt(int row)
    {
        beginRemoveRows({}, row, row);
        names.removeAt(row);
        endRemoveRows();
    }

    markers::SortedNames names;
};

WidgetMarkerListBox::WidgetMarkerListBox(QListView* view)
    : m_view(view)
    , m_model(new MarkerNamesModel(view))
{
    m_view->setModel(m_model);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->setUniformItemSizes(true); // lays out tens of thousands of names at once
}

int WidgetMarkerListBox::count() const
{
    return m_model->names.count();
}

QString WidgetMarkerListBox::text(int row) const
{
    return m_model->names.at(row);
}

int WidgetMarkerListBox::indexOf(const QString& name) const
{
    return m_model->names.indexOf(name);
}

int WidgetMarkerListBox::lastIndexOf(const QString& name) const
{
    return m_model->names.lastIndexOf(name);
}

int WidgetMarkerListBox::addName(const QString& name)
{
    const int row = m_model->insert(name);
    logShownNames(m_model->names.names());
    return row;
}

void WidgetMarkerListBox::setNames(const QStringList& names)
{
    m_model->assign(names);
    logShownNames(m_model->names.names());
}

void WidgetMarkerListBox::removeRow(int row)
{
    if (row < 0 || row >= count())
        return;
    m_model->removeAt(row);
    logShownNames(m_model->names.names());
}

QList<int> WidgetMarkerListBox::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& index : m_view->selectionModel()->selectedRows())
        rows << index.row();
    // The selection model promises no order, while callers expect list order.
    std::sort(rows.begin(), rows.end());
    return rows;
}

int WidgetMarkerListBox::currentRow() const
{
    // An invalid index has row -1, which is also the answer for no current entry.
    return m_view->currentIndex().row();
}

void WidgetMarkerListBox::selectOnly(int row)
{
    // A row out of range, such as the -1 of a failed lookup, gives an invalid index, and there is
    // then nothing to scroll to.
    const QModelIndex index = m_model->index(row);
    m_view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    if (index.isValid())
        m_view->scrollTo(index);
}

void WidgetMarkerListBox::clearSelection()
{
    m_view->clearSelection();
}

void WidgetMarkerListBox::clearCurrent()
{
    // NoUpdate drops the current entry alone; the selected rows stay selected.
    m_view->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

} // namespace trailbook
