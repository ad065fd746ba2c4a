#pragma once

#include "trailbook/window/MarkerListBox.h"

class QListView;

namespace trailbook {

class MarkerNamesModel;

/// The main window's marker list view as a MarkerListBox: it keeps the names in sorted
/// order itself (a list widget's own sorting would put "Zebra" before "apple") and shows
/// them through a model that reads them where they are kept, so that filling the list
/// with tens of thousands of names makes nothing per name.
class WidgetMarkerListBox : public MarkerListBox
{
public:
    /// Gives the view its model (the view owns it).
    explicit WidgetMarkerListBox(QListView* view);

    int count() const override;
    QString text(int row) const override;
    int indexOf(const QString& name) const override;
    int lastIndexOf(const QString& name) const override;
    int addName(const QString& name) override;
    void setNames(const QStringList& names) override;
    void removeRow(int row) override;
    QList<int> selectedRows() const override;
    int currentRow() const override;
    void selectOnly(int row) override;
    void clearSelection() override;
    void clearCurrent() override;

private:
    QListView* m_view;
    MarkerNamesModel* m_model;
};

} // namespace trailbook
