#include "browser/ThumbnailView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace browser {

namespace {
constexpr int kPathRole = Qt::UserRole + 1;
constexpr int kCaptionRoom = 20;
} // namespace

ThumbnailView::ThumbnailView(QWidget* parent)
    : QListWidget(parent)
{
    setObjectName(QStringLiteral("LEADImgList1"));
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setFrameShape(QFrame::NoFrame);
    setWordWrap(false);
    setTextElideMode(Qt::ElideMiddle);
    setCellSize(100, 100);
}

void ThumbnailView::setCellSize(int width, int height)
{
    m_cell = QSize(std::max(8, width), std::max(8, height));
    setIconSize(m_cell);
    setGridSize(QSize(m_cell.width() + 12, m_cell.height() + kCaptionRoom + 8));
}

void ThumbnailView::insertThumbnail(int position, const QImage& image, const QString& caption, const QString& path)
{
    // Centre the picture in a cell-sized canvas so that every item lines up.
    QPixmap canvas(m_cell);
    canvas.fill(Qt::transparent);
    if (!image.isNull()) {
        QPainter p(&canvas);
        const QImage fitted = (image.width() > m_cell.width() || image.height() > m_cell.height())
            ? image.scaled(m_cell, Qt::KeepAspectRatio, Qt::SmoothTransformation)
            : image;
        p.drawImage((m_cell.width() - fitted.width()) / 2, (m_cell.height() - fitted.height()) / 2, fitted);
    }
    auto* item = new QListWidgetItem(QIcon(canvas), caption);
    item->setData(kPathRole, path);
    item->setToolTip(path);
    insertItem(std::clamp(position, 0, count()), item);
}

QString ThumbnailView::pathAt(int index) const
{
    const QListWidgetItem* it = item(index);
    return it ? it->data(kPathRole).toString() : QString();
}

QStringList ThumbnailView::paths() const
{
    QStringList result;
    result.reserve(count());
    for (int i = 0; i < count(); ++i)
        result.append(pathAt(i));
    return result;
}

int ThumbnailView::indexAtPoint(const QPoint& point) const
{
    const QModelIndex index = indexAt(point);
    return index.isValid() ? index.row() : -1;
}

void ThumbnailView::selectOnly(int index)
{
    clearSelection();
    if (QListWidgetItem* it = item(index)) {
        it->setSelected(true);
        setCurrentItem(it, QItemSelectionModel::NoUpdate);
    }
}

void ThumbnailView::mousePressEvent(QMouseEvent* event)
{
    QListWidget::mousePressEvent(event);
    emit pressed(event->button(), indexAtPoint(event->position().toPoint()), event->globalPosition().toPoint());
}

void ThumbnailView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListWidget::mouseDoubleClickEvent(event);
    emit doubleClickedView();
}

void ThumbnailView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit enterPressed();
        return;
    }
    QListWidget::keyPressEvent(event);
}

} // namespace browser
