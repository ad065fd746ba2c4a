#include "trailbook/window/WidgetMarkerListBox.h"

#include <QListWidget>
#include <QLoggingCategory>
#include <algorithm>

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

WidgetMarkerListBox::WidgetMarkerListBox(QListWidget* widget)
    : m_widget(widget)
{
    m_widget->setSortingEnabled(false);
    m_widget->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_widget->setUniformItemSizes(true); // lays out tens of thousands of names at once
}

int WidgetMarkerListBox::addName(const QString& name)
{
    const int row = m_names.insert(name);
    m_widget->insertItem(row, name);
    logShownNames(m_names.names());
    return row;
}

void WidgetMarkerListBox::setNames(const QStringList& names)
{
    m_names.assign(names);
    m_widget->setUpdatesEnabled(false);
    m_widget->clear();
    m_widget->addItems(m_names.names());
    m_widget->setUpdatesEnabled(true);
    logShownNames(m_names.names());
}

void WidgetMarkerListBox::removeRow(int row)
{
    if (row < 0 || row >= count())
        return;
    m_names.removeAt(row);
    delete m_widget->takeItem(row);
    logShownNames(m_names.names());
}

QList<int> WidgetMarkerListBox::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& index : m_widget->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

int WidgetMarkerListBox::currentRow() const
{
    return m_widget->currentRow();
}

void WidgetMarkerListBox::selectOnly(int row)
{
    m_widget->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    if (QListWidgetItem* item = m_widget->item(row))
        m_widget->scrollToItem(item);
}

void WidgetMarkerListBox::clearSelection()
{
    m_widget->clearSelection();
}

void WidgetMarkerListBox::clearCurrent()
{
    m_widget->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

} // namespace trailbook
