/*
 * Shows a listing as a grid of captioned pictures and reports mouse and key actions as signals.
 * insertThumbnail shrinks a picture to the cell where needed and gives it, with its encoded bytes,
 * to a ThumbnailItem; when Qt asks for the icon, data() takes the pixmap from the shared cache or
 * rebuilds it from those bytes. The file path travels in the item under kPathRole. followLastItem
 * and showFirstItem share m_followPending, through which the second cancels a scroll the first has
 * queued.
 */
#include "browser/ThumbnailView.h"

#include "browser/ImagingBridge.h"

#include <QCache>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace browser {

namespace {
constexpr int kPathRole = Qt::UserRole + 1;
constexpr int kCaptionRoom = 20;
constexpr int kDecodedCells = 256; ///< about four screens of cells kept decoded

// A listing of thousands of photos keeps each thumbnail as its small encoded file (a few
// KB) and decodes only the cells that are drawn, keeping the last ones in a small cache.
QCache<quint64, QPixmap>& DecodedCells()
{
    // Inserting without a cost charges 1 per pixmap, so the limit counts cells, not bytes. It is
    // shared by all views.
    static QCache<quint64, QPixmap> cache(kDecodedCells);
    return cache;
}

// Centred in a cell-sized canvas so that every item lines up.
QPixmap CellCanvas(const QImage& image, QSize cell)
{
    QPixmap canvas(cell);
    canvas.fill(Qt::transparent);
    if (!image.isNull()) {
        QPainter p(&canvas);
        // The offsets split the spare room evenly: an 80 x 60 picture in a 100 x 100 cell is drawn
        // at (10, 20). A null image leaves the canvas transparent but still cell-sized.
        p.drawImage((cell.width() - image.width()) / 2, (cell.height() - image.height()) / 2, image);
    }
    return canvas;
}

class ThumbnailItem : public QListWidgetItem
{
public:
    // The picture in hand is drawn from the cache while the item is among the latest: a
    // listing shows its newest cells first, which are then never decoded again.
    ThumbnailItem(const QImage& image, QByteArray encoded, QSize cell, const QString& caption)
        : QListWidgetItem(caption)
        , m_encoded(std::move(encoded))
        , m_cell(cell)
    {
        // Keys count up and are not reused, so an item can never find the picture of a deleted one
        // in the cache.
        static quint64 nextKey = 0;
        m_key = ++nextKey;
        DecodedCells().insert(m_key, new QPixmap(CellCanvas(image, m_cell)));
    }
    // Frees the cache slot at once; otherwise pictures of removed items would crowd out those
    // still listed.
    ~ThumbnailItem() override { DecodedCells().remove(m_key); }

    QVariant data(int role) const override
    {
        // The icon is made on request and not stored in the item, which is what keeps a long
        // listing small.
        if (role == Qt::DecorationRole)
            return QIcon(Decoded());
        return QListWidgetItem::data(role);
    }

private:
    QPixmap Decoded() const
    {
        // The cache owns the pixmap and may delete it at a later insert, so a copy is returned,
        // not the pointer.
        if (const QPixmap* cached = DecodedCells().object(m_key))
            return *cached;
        QImage image;
        if (!m_encoded.isEmpty())
            image.loadFromData(m_encoded); // left null when the bytes do not decode
        const QPixmap canvas = CellCanvas(image, m_cell);
        // A blank canvas from bytes that do not decode is cached too, which saves trying them
        // again at each repaint.
        DecodedCells().insert(m_key, new QPixmap(canvas));
        return canvas;
    }

    QByteArray m_encoded;
    QSize m_cell;
    quint64 m_key = 0;
};
} // namespace

ThumbnailView::ThumbnailView(QWidget* parent)
    : QListWidget(parent)
{
    setObjectName(QStringLiteral("LEADImgList1"));
    setViewMode(QListView::IconMode);
    // Icon mode would otherwise let the user drag items out of their listing order.
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setFrameShape(QFrame::NoFrame);
    setWordWrap(false);
    setTextElideMode(Qt::ElideMiddle);
    setCellSize(100, 100);
}

// Applies to items inserted from now on: an existing item keeps the cell size it was made with.
// Sides below 8 are raised to 8, and the grid adds room for the caption, so a 100 x 100 cell takes
// 112 x 128.
void ThumbnailView::setCellSize(int width, int height)
{
    m_cell = QSize(std::max(8, width), std::max(8, height));
    setIconSize(m_cell);
    setGridSize(QSize(m_cell.width() + 12, m_cell.height() + kCaptionRoom + 8));
}

void ThumbnailView::insertThumbnail(int position, const QImage& image, const QString& caption, const QString& path,
                                    const QByteArray& encoded)
{
    const bool fits = image.width() <= m_cell.width() && image.height() <= m_cell.height();
    const QImage fitted = fits ? image : image.scaled(m_cell, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // The caller's bytes are kept only when the picture was not scaled, since they would decode to
    // the larger original. A 200 x 100 picture in a 100 x 100 cell becomes 100 x 50 and is encoded
    // anew.
    auto* item
        = new ThumbnailItem(fitted, fits && !encoded.isEmpty() ? encoded : EncodeCellPicture(fitted), m_cell, caption);
    item->setData(kPathRole, path);
    item->setToolTip(path);
    // A position outside the list is pulled in: negative ones insert at the front, those past the
    // end append.
    insertItem(std::clamp(position, 0, count()), item);
}

void ThumbnailView::setPathAt(int index, const QString& path)
{
    if (QListWidgetItem* it = item(index))
        it->setData(kPathRole, path);
}

void ThumbnailView::followLastItem()
{
    if (m_followPending)
        return;
    m_followPending = true;
    // A zero timer fires once control is back in the event loop, so items added until then share
    // one scroll. The flag is tested again because showFirstItem may have cleared it meanwhile.
    QTimer::singleShot(0, this, [this] {
        if (!m_followPending)
            return;
        m_followPending = false;
        if (count() > 0)
            scrollToItem(item(count() - 1));
    });
}

void ThumbnailView::showFirstItem()
{
    m_followPending = false;
    if (count() > 0)
        scrollToItem(item(0));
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
        // NoUpdate moves the current item without touching the selection just set. An index
        // outside the list leaves nothing selected.
        setCurrentItem(it, QItemSelectionModel::NoUpdate);
    }
}

void ThumbnailView::mousePressEvent(QMouseEvent* event)
{
    // The base class goes first, so the selection is already up to date when a receiver of
    // pressed() reads it.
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
        // Returning here keeps Enter from the base class, which could otherwise act on it as well.
        return;
    }
    QListWidget::keyPressEvent(event);
}

} // namespace browser
