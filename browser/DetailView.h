#pragma once

#include <QTreeWidget>

#include "browser/FolderListing.h"

namespace browser {

/// The detail view `lvSelected`: one row per listed file (name, size, modified, four
/// keyword columns), each row holding the full path it stands for.
class DetailView : public QTreeWidget
{
    Q_OBJECT

public:
    explicit DetailView(QWidget* parent = nullptr);

    void setKeywordTitles(const std::array<QString, 4>& titles);
    /// Adds the rows at the end in one step.
    void appendRows(const QList<DetailRow>& rows);
    void setSortedByName(bool sorted);
    bool sortedByName() const { return m_sorted; }
    void setGridLines(bool on);
    bool gridLines() const { return m_gridLines; }

    int rowCount() const { return topLevelItemCount(); }
    QString pathAt(int row) const;      ///< row counted from 0
    QStringList paths() const;          ///< the rows' paths in view order
    int rowAtPoint(const QPoint& viewportPoint) const;
    void selectOnly(int row);

signals:
    void pressed(Qt::MouseButton button, int row, const QPoint& globalPos);
    void doubleClickedView();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool m_sorted = true;
    bool m_gridLines = false;
};

} // namespace browser
