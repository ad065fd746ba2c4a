#pragma once

#include <QListWidget>

namespace browser {

/// The thumbnail view `LEADImgList1`: one item per listed file, each holding its
/// picture, its caption (the file name) and the full path it stands for.
class ThumbnailView : public QListWidget
{
    Q_OBJECT

public:
    explicit ThumbnailView(QWidget* parent = nullptr);

    /// Cell size of the items (the thumbnail size plus room for the caption).
    void setCellSize(int width, int height);
    /// encoded: the picture as a small encoded file when it comes with one (else made here).
    void insertThumbnail(int position, const QImage& image, const QString& caption, const QString& path,
                         const QByteArray& encoded = {});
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
    void pressed(Qt::MouseButton button, int index, const QPoint& globalPos);
    void doubleClickedView();
    void enterPressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QSize m_cell{100, 100};
    bool m_followPending = false;
};

} // namespace browser
