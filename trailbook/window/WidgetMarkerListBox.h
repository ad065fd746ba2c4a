#pragma once

#include "markers/SortedNames.h"
#include "trailbook/window/MarkerListBox.h"

class QListWidget;

namespace trailbook {

/// The main window's marker list widget as a MarkerListBox: it keeps the names in
/// sorted order itself (the widget's own sorting would put "Zebra" before "apple").
class WidgetMarkerListBox : public MarkerListBox
{
public:
    explicit WidgetMarkerListBox(QListWidget* widget);

    int count() const override { return m_names.count(); }
    QString text(int row) const override { return m_names.at(row); }
    int indexOf(const QString& name) const override { return m_names.indexOf(name); }
    int lastIndexOf(const QString& name) const override { return m_names.lastIndexOf(name); }
    int addName(const QString& name) override;
    void setNames(const QStringList& names) override;
    void removeRow(int row) override;
    QList<int> selectedRows() const override;
    int currentRow() const override;
    void selectOnly(int row) override;
    void clearSelection() override;
    void clearCurrent() override;

private:
    QListWidget* m_widget;
    markers::SortedNames m_names;
};

} // namespace trailbook
