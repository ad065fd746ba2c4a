#include "browser/views/ThumbnailView.h"

#include "browser/listing/ImagingBridge.h"
#include "browser/views/ViewChoice.h"

#include <QCache>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace browser {

namespace {
constexpr int kPathRole = Qt::UserRole + 1;
constexpr int kCaptionRoom = 20;
constexpr int kDecodedCells = 256; ///< about four screens of cells kept decoded
// Pending cells made in one turn of the event loop: a folder of 100,000 files made all of
// its cells at once and held the window for a second or more.
constexpr int kCellsPerTurn = 2000;

// A listing of thousands of photos keeps each thumbnail as its small encoded file (a few
// KB) and decodes only the cells that are drawn, keeping the last ones in a small cache.
QCache<quint64, QPixmap>& decodedCells()
{
    static QCache<quint64, QPixmap> cache(kDecodedCells);
    return cache;
}

// The pictures of the latest cells as they came (shared with the thumbnail maker, no copy):
// a cell's canvas is made when it is first drawn, not for every cell a listing passes by.
QCache<quint64, QImage>& freshPictures()
{
    static QCache<quint64, QImage> cache(kDecodedCells);
    return cache;
}

// Centred in a cell-sized canvas so that every item lines up.
QPixmap cellCanvas(const QImage& image, QSize cell)
{
    QPixmap canvas(cell);
    canvas.fill(Qt::transparent);
    if (!image.isNull()) {
        QPainter p(&canvas);
        p.drawImage((cell.width() - image.width()) / 2, (cell.height() - image.height()) / 2, image);
    }
    return canvas;
}

// A cell without a picture yet (one pixmap for all of them).
QPixmap blankCell(QSize cell)
{
    static QPixmap blank;
    if (blank.size() != cell)
        blank = cellCanvas({}, cell);
    return blank;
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
        static quint64 nextKey = 0;
        m_key = ++nextKey;
        if (!image.isNull())
            freshPictures().insert(m_key, new QImage(image));
    }
    ~ThumbnailItem() override
    {
        decodedCells().remove(m_key);
        freshPictures().remove(m_key);
    }

    void setPicture(const QImage& image, QByteArray encoded)
    {
        m_encoded = std::move(encoded);
        decodedCells().remove(m_key);
        freshPictures().insert(m_key, new QImage(image));
    }

    QVariant data(int role) const override
    {
        if (role == Qt::DecorationRole)
            return QIcon(decoded());
        return QListWidgetItem::data(role);
    }

private:
    QPixmap decoded() const
    {
        if (const QPixmap* cached = decodedCells().object(m_key))
            return *cached;
        QImage image;
        if (const QImage* fresh = freshPictures().object(m_key))
            image = *fresh;
        else if (m_encoded.isEmpty())
            return blankCell(m_cell);
        else
            image.loadFromData(m_encoded); // left null when the bytes do not decode
        const QPixmap canvas = cellCanvas(image, m_cell);
        decodedCells().insert(m_key, new QPixmap(canvas));
        return canvas;
    }

    QByteArray m_encoded;
    QSize m_cell;
    quint64 m_key = 0;
};
} // namespace

ThumbnailView::ThumbnailView(QWidget* parent)
    : QListWidget(parent)
    , m_moreCells(new QTimer(this))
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
    // A timer, not a posted call: a chain of posted calls is served before the timers
    // every turn, and would keep the window's timers waiting while 100,000 cells are made.
    m_moreCells->setSingleShot(true);
    m_moreCells->setInterval(0);
    connect(m_moreCells, &QTimer::timeout, this, &ThumbnailView::makeWaitingCells);
    // A scroll by the user (wheel, bar, drag) ends the following of the listing, and the
    // pending cells it brings into view are made first.
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this] {
        m_userScrolled = true;
        reportPendingInView();
    });
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, this, [this] {
        if (m_userScrolled)
            reportPendingInView();
    });
}

void ThumbnailView::clear()
{
    QListWidget::clear();
    m_pending = 0;
    m_waiting.clear();
    m_waitingFrom = 0;
    m_userScrolled = false;
    m_followPending = false;
}

void ThumbnailView::addPendingCells(const QStringList& paths)
{
    m_waiting += paths;
    makeWaitingCells();
}

void ThumbnailView::makeWaitingCells()
{
    const QImage none;
    const qsizetype end = std::min(m_waiting.size(), m_waitingFrom + kCellsPerTurn);
    for (; m_waitingFrom < end; ++m_waitingFrom) {
        const QString& path = m_waiting.at(m_waitingFrom);
        auto* item = new ThumbnailItem(none, {}, m_cell, QFileInfo(path).fileName());
        item->setData(kPathRole, path);
        item->setToolTip(path);
        item->setFlags(Qt::NoItemFlags);
        addItem(item);
        ++m_pending;
    }
    if (m_waitingFrom < m_waiting.size()) {
        m_moreCells->start();
        return;
    }
    m_waiting.clear();
    m_waitingFrom = 0;
}

// A file handed over before its cell was made: the cell is never made.
bool ThumbnailView::skipWaitingFile()
{
    if (m_pending > 0 || m_waitingFrom >= m_waiting.size())
        return false;
    ++m_waitingFrom;
    return true;
}

void ThumbnailView::dropFirstPending()
{
    if (m_pending <= 0) {
        skipWaitingFile();
        return;
    }
    delete takeItem(firstPendingRow());
    --m_pending;
}

// From the last cell back: taking the first would move every later cell each time.
void ThumbnailView::dropPending()
{
    m_waiting.clear();
    m_waitingFrom = 0;
    for (; m_pending > 0; --m_pending)
        delete takeItem(count() - 1);
}

void ThumbnailView::showAhead(int offset, const QImage& image, const QByteArray& encoded)
{
    if (offset < 0 || offset >= m_pending)
        return;
    setPictureAt(firstPendingRow() + offset, image, encoded);
}

void ThumbnailView::setPictureAt(int index, const QImage& image, const QByteArray& encoded)
{
    auto* cell = static_cast<ThumbnailItem*>(item(index));
    if (!cell)
        return;
    QImage fitted;
    QByteArray kept = cellPicture(image, encoded, fitted);
    cell->setPicture(fitted, std::move(kept));
    update(indexFromItem(cell));
    emit pictureShown(index);
}

// Once per turn of the event loop, after the scroll has moved the view.
void ThumbnailView::reportPendingInView()
{
    if (m_reportPending || m_pending == 0)
        return;
    m_reportPending = true;
    QTimer::singleShot(0, this, [this] {
        m_reportPending = false;
        const int first = firstPendingRow();
        int top = -1, bottom = -1;
        const QRect seen = viewport()->rect();
        for (int row = first; row < count(); ++row) {
            if (!visualItemRect(item(row)).intersects(seen)) {
                if (top >= 0)
                    break;
                continue;
            }
            top = top < 0 ? row : top;
            bottom = row;
        }
        if (top >= 0)
            emit pendingInView(top - first, bottom - first);
    });
}

void ThumbnailView::setCellSize(int width, int height)
{
    m_cell = QSize(std::max(8, width), std::max(8, height));
    setIconSize(m_cell);
    setGridSize(QSize(m_cell.width() + 12, m_cell.height() + kCaptionRoom + 8));
}

void ThumbnailView::insertThumbnail(int position, const QImage& image, const QString& caption, const QString& path,
                                    const QByteArray& encoded)
{
    QImage fitted;
    QByteArray kept = cellPicture(image, encoded, fitted);
    auto* item = new ThumbnailItem(fitted, std::move(kept), m_cell, caption);
    item->setData(kPathRole, path);
    item->setToolTip(path);
    const int row = std::clamp(position, 0, firstPendingRow());
    insertItem(row, item);
    emit pictureShown(row);
}

void ThumbnailView::placeListed(int position, const QImage& image, const QString& caption, const QString& path,
                                const QByteArray& encoded)
{
    if (m_pending == 0) {
        skipWaitingFile();
        insertThumbnail(position, image, caption, path, encoded);
        return;
    }
    const int row = firstPendingRow();
    QImage fitted;
    QByteArray kept = cellPicture(image, encoded, fitted);
    auto* cell = static_cast<ThumbnailItem*>(item(row));
    cell->setPicture(fitted, std::move(kept));
    // Caption, path and tip are the pending cell's already (an item changed with the same
    // value tells the view nothing); the new flags make the view draw the cell again.
    cell->setText(caption);
    cell->setData(kPathRole, path);
    cell->setToolTip(path);
    cell->setFlags(QListWidgetItem().flags());
    --m_pending;
    emit pictureShown(row);
}

// The picture fitted into the cell and its small encoded file (the one given when it fits).
QByteArray ThumbnailView::cellPicture(const QImage& image, const QByteArray& encoded, QImage& fitted) const
{
    const bool fits = image.width() <= m_cell.width() && image.height() <= m_cell.height();
    fitted = fits ? image : image.scaled(m_cell, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return fits && !encoded.isEmpty() ? encoded : EncodeCellPicture(fitted);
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
    QTimer::singleShot(0, this, [this] {
        if (!m_followPending)
            return;
        m_followPending = false;
        // The last placed cell, unless the user has scrolled elsewhere meanwhile.
        const int last = firstPendingRow() - 1;
        if (last >= 0 && !m_userScrolled)
            scrollToItem(item(last));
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
    for (int i = 0; i < firstPendingRow(); ++i)
        result.append(pathAt(i));
    return result;
}

int ThumbnailView::indexAtPoint(const QPoint& point) const
{
    const QModelIndex index = indexAt(point);
    return index.isValid() && index.row() < firstPendingRow() ? index.row() : -1;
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
    if (ButtonChooses(*event))
        QListWidget::mousePressEvent(event);
    emit pressed(event->button(), indexAtPoint(event->position().toPoint()), event->globalPosition().toPoint());
}

void ThumbnailView::mouseReleaseEvent(QMouseEvent* event)
{
    if (ButtonChooses(*event))
        QListWidget::mouseReleaseEvent(event);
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
    const QPersistentModelIndex before = currentIndex();
    QListWidget::keyPressEvent(event);
    const int moved = RowKeyMovedTo(*this, before);
    if (moved >= 0 && moved < firstPendingRow())
        emit keyMoved(moved);
}

} // namespace browser
