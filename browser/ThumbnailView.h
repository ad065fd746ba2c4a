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
    void insertThumbnail(int position, const QImage& image, const QString& caption, const QString& path);
    QString pathAt(int index) const;
    /// Gives an item the path of its file after a rename; its caption stays.
    void setPathAt(int index, const QString& path);
    QStringList paths() const;
    /// Index of the item at a point of the viewport, -1 where there is none.
    int indexAtPoint(const QPoint& point) const;
    void selectOnly(int index);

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
};

} // namespace browser
