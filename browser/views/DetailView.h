#pragma once

#include <QTreeWidget>

#include "browser/listing/FolderListing.h"

class QListView;

namespace browser {

/// The detail view `lvSelected`: one row per listed file (name, size, modified, four
/// keyword columns), each row holding the full path it stands for.
///
/// Its list style says how the rows are drawn: 0 large icons, 1 small icons, 2 list,
/// 3 report with columns. Styles 0 to 2 show the same rows, in the same order and with
/// the same selection, through an icon list laid over the report; a row number means
/// the same file in every style.
class DetailView : public QTreeWidget
{
    Q_OBJECT

public:
    explicit DetailView(QWidget* parent = nullptr);

    void setKeywordTitles(const std::array<QString, 4>& titles);
    /// Adds the rows at the end in one step.
    void appendRows(const QList<DetailRow>& rows);
    /// A listing's rows come in batches, already in name order: between beginRows() and
    /// endRows() the view is not sorted again after each batch (that would cost a sort of
    /// every row so far each time), and endRows() sorts once.
    void beginRows();
    void endRows();
    void setSortedByName(bool sorted);
    bool sortedByName() const { return m_sorted; }
    void setGridLines(bool on);
    bool gridLines() const { return m_gridLines; }
    /// Styles outside 0 to 3 are ignored.
    void setListStyle(int style);
    int listStyle() const { return m_style; }
    /// The icon list that draws styles 0 to 2 (hidden in report style).
    QListView* iconList() const { return m_iconList; }

    int rowCount() const { return topLevelItemCount(); }
    QString pathAt(int row) const; ///< row counted from 0
    /// Gives a row the path of its file after a rename; its captions stay.
    void setPathAt(int row, const QString& path);
    QStringList paths() const; ///< the rows' paths in view order
    /// The row is highlighted, in whichever style draws it (the icon list selects a row's
    /// first column only, which its item does not always hear of).
    bool rowSelected(int row) const;
    /// Row under a point of the viewport of the view that draws the current style.
    int rowAtPoint(const QPoint& viewportPoint) const;
    /// Where a row stands on the screen, in the view that draws the current style.
    QPoint rowCentreOnScreen(int row) const;
    void selectOnly(int row);

signals:
    void pressed(Qt::MouseButton button, int row, const QPoint& globalPos);
    /// A key moved the highlight to this row (an arrow key, a typed letter), in any style.
    void keyMoved(int row);
    void doubleClickedView();

protected:
    /// Only the left button chooses: a press of another button leaves the highlight.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void sortByName(bool on);
    void reportKeyMove(const QPersistentModelIndex& before);

    QListView* m_iconList = nullptr;
    int m_style = 3;
    bool m_sorted = true;
    bool m_gridLines = false;
    bool m_takingRows = false;
};

} // namespace browser
