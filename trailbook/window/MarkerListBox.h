#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "markers/SortedNames.h"

namespace trailbook {

/// The marker list box as the marker commands see it: the sorted names, which of them
/// are selected, and the current entry. The main window's list widget and the plain
/// list below both answer to it.
class MarkerListBox
{
public:
    virtual ~MarkerListBox() = default;

    virtual int count() const = 0;
    virtual QString text(int row) const = 0;
    /// Row of the first or last entry with exactly that text, or -1.
    virtual int indexOf(const QString& name) const = 0;
    virtual int lastIndexOf(const QString& name) const = 0;

    /// Adds a name in its sorted place (after equal ones) and gives its row.
    virtual int addName(const QString& name) = 0;
    /// Replaces every entry in one go: the list is drawn once, not once per name.
    virtual void setNames(const QStringList& names) = 0;
    virtual void removeRow(int row) = 0;

    /// Selected rows in list order.
    virtual QList<int> selectedRows() const = 0;
    /// The current (focused) row, -1 for none.
    virtual int currentRow() const = 0;
    /// Makes a row the current entry and the only selected one.
    virtual void selectOnly(int row) = 0;
    virtual void clearSelection() = 0;
    virtual void clearCurrent() = 0;
};

/// A list box without a window: for the logic's tests and for callers that keep a list
/// in memory only.
class PlainMarkerListBox : public MarkerListBox
{
public:
    int count() const override { return m_names.count(); }
    QString text(int row) const override { return m_names.at(row); }
    int indexOf(const QString& name) const override { return m_names.indexOf(name); }
    int lastIndexOf(const QString& name) const override { return m_names.lastIndexOf(name); }
    int addName(const QString& name) override;
    void setNames(const QStringList& names) override;
    void removeRow(int row) override;
    QList<int> selectedRows() const override { return m_selected; }
    int currentRow() const override { return m_current; }
    void selectOnly(int row) override;
    void clearSelection() override { m_selected.clear(); }
    void clearCurrent() override { m_current = -1; }

    /// As a user's click with Ctrl or Shift: rows selected, one of them current.
    void select(QList<int> rows, int current);
    const QStringList& names() const { return m_names.names(); }

private:
    markers::SortedNames m_names;
    QList<int> m_selected;
    int m_current = -1;
};

} // namespace trailbook
