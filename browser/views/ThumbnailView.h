#pragma once

#include <QListWidget>

class QTimer;

namespace browser {

/// The thumbnail view `LEADImgList1`: one item per listed file, each holding its
/// picture, its caption (the file name) and the full path it stands for.
class ThumbnailView : public QListWidget
{
    Q_OBJECT

public:
    explicit ThumbnailView(QWidget* parent = nullptr);

    /// Removes every item, the pending cells too.
    void clear();
    /// Cell size of the items (the thumbnail size plus room for the caption).
    void setCellSize(int width, int height);
    /// encoded: the picture as a small encoded file when it comes with one (else made here).
    /// Inserted before the pending cells at the latest.
    void insertThumbnail(int position, const QImage& image, const QString& caption, const QString& path,
                         const QByteArray& encoded = {});
    /// A listing's next item: it fills the first pending cell when there is one, else it
    /// is inserted at position.
    void placeListed(int position, const QImage& image, const QString& caption, const QString& path,
                     const QByteArray& encoded = {});

    /// Pending cells: the files a listing is still making, one cell each after the items,
    /// captioned and without a picture until their turn, so that the user can scroll to
    /// them; they cannot be selected or pointed at. A few thousand cells are made at once,
    /// the rest a few thousand a turn of the event loop after the ones made.
    void addPendingCells(const QStringList& paths);
    /// The pending cells made so far.
    int pendingCount() const { return m_pending; }
    int firstPendingRow() const { return count() - m_pending; }
    /// The first pending file gives no item: its cell goes (or is never made).
    void dropFirstPending();
    /// Every pending cell goes, and those not made yet never come (the listing ended or
    /// was stopped).
    void dropPending();
    /// Shows a picture made ahead of its turn in the pending cell `offset` cells after the
    /// first; the cell stays pending until insertThumbnail fills it.
    void showAhead(int offset, const QImage& image, const QByteArray& encoded);
    /// Gives the item at index a new picture in place: its caption, path and selection stay.
    void setPictureAt(int index, const QImage& image, const QByteArray& encoded = {});
    QString pathAt(int index) const;
    /// Gives an item the path of its file after a rename; its caption stays.
    void setPathAt(int index, const QString& path);
    QStringList paths() const;
    /// Index of the item at a point of the viewport, -1 where there is none.
    int indexAtPoint(const QPoint& point) const;
    void selectOnly(int index);
    /// Keeps the last item in view as a listing fills: the view scrolls once per turn of
    /// the event loop, not once per item (each scroll lays out every item again).
    void followLastItem();
    /// Shows the first item, dropping a pending follow of the last one.
    void showFirstItem();

signals:
    /// The user scrolled to pending cells: offsets after the first pending one, first to last.
    void pendingInView(int firstOffset, int lastOffset);
    /// A cell got its picture (filled or shown ahead).
    void pictureShown(int row);
    void pressed(Qt::MouseButton button, int index, const QPoint& globalPos);
    /// A key moved the highlight to this item (an arrow key, a typed letter).
    void keyMoved(int index);
    void doubleClickedView();
    void enterPressed();

protected:
    /// Only the left button chooses: a press of another button leaves the highlight.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void reportPendingInView();
    void makeWaitingCells();
    bool skipWaitingFile();
    QByteArray cellPicture(const QImage& image, const QByteArray& encoded, QImage& fitted) const;
    QSize m_cell{100, 100};
    bool m_followPending = false;
    int m_pending = 0;
    QStringList m_waiting; ///< the pending files after the cells made, from m_waitingFrom on
    qsizetype m_waitingFrom = 0;
    QTimer* m_moreCells;         ///< makes the next waiting cells
    bool m_userScrolled = false; ///< since the listing began: the view no longer follows it
    bool m_reportPending = false;
};

} // namespace browser
