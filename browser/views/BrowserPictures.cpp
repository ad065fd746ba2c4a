/*
 * Paints the window's pictures when they are asked for, so none is loaded from disk. Numbered
 * pictures and row icons are rounded squares with letters, drawn by one helper; the number or kind
 * only chooses colour, letters and size. Panel backgrounds are vertical gradients. Nothing is
 * cached: each call paints anew, so a caller needing one picture for many rows should keep the
 * result.
 */
#include "browser/views/BrowserPictures.h"

#include <QLinearGradient>
#include <QPainter>

namespace browser {

namespace {

QPixmap badge(QColor colour, const QString& letters, int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap's contents are undefined; without this fill the corners outside the rounded
    // square would show garbage.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(colour.darker(150));
    p.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 6.0, size / 6.0);
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setBold(true);
    // More letters get a smaller font so that they fit: at size 32 "LE" gives 64 / 5 = 12 pixels
    // and "IFL" 64 / 6 = 10; one letter at size 16 gives 32 / 4 = 8. It stays at 6 or above.
    font.setPixelSize(std::max(6, size * 2 / int(letters.size() + 3)));
    p.setFont(font);
    p.drawText(pixmap.rect(), Qt::AlignCenter, letters);
    return pixmap;
}

} // namespace

QPixmap BrowserPicture(int number)
{
    switch (number) {
    case 12:
        return badge(QColor(40, 90, 160), QStringLiteral("LE"), 32);
    case 13:
        return badge(QColor(170, 110, 30), QStringLiteral("IFL"), 32);
    case 16:
        return badge(QColor(200, 160, 40), QStringLiteral("DIR"), 32);
    case 17:
        return badge(QColor(50, 130, 70), QStringLiteral("IMG"), 32);
    case 19:
        return badge(QColor(140, 50, 140), QStringLiteral("AV"), 32);
    case 20:
        return badge(QColor(90, 90, 90), QStringLiteral("LY2"), 32);
    default:
        return badge(QColor(120, 120, 120), QStringLiteral("?"), 32);
    }
}

QPixmap PanelBackground(int number, int width)
{
    const int height = number == 3 ? 80 : 520;
    // A width of 0 would make a null pixmap, which a painter cannot draw on.
    QPixmap pixmap(std::max(1, width), height);
    QPainter p(&pixmap);
    QLinearGradient gradient(0, 0, 0, height);
    if (number == 3) {
        gradient.setColorAt(0, QColor(70, 100, 150));
        gradient.setColorAt(1, QColor(150, 175, 210));
    } else {
        gradient.setColorAt(0, QColor(236, 240, 246));
        gradient.setColorAt(1, QColor(214, 222, 234));
    }
    p.fillRect(pixmap.rect(), gradient);
    return pixmap;
}

QIcon RowIcon(FileIconKind kind, bool large)
{
    // The large icons are the pictures of imlBrowser that the thumbnail view and the
    // information panel show for the same kinds ("iflBig", "PrintSetupBig", ...).
    if (large) {
        switch (kind) {
        case FileIconKind::PhotoAlbum:
            return QIcon(BrowserPicture(13));
        case FileIconKind::PrintSettings:
            return QIcon(BrowserPicture(20));
        case FileIconKind::Media:
            return QIcon(BrowserPicture(19));
        case FileIconKind::Picture:
            return QIcon(BrowserPicture(17));
        }
    }
    const int size = 16;
    switch (kind) {
    case FileIconKind::PhotoAlbum:
        return QIcon(badge(QColor(170, 110, 30), QStringLiteral("A"), size));
    case FileIconKind::PrintSettings:
        return QIcon(badge(QColor(90, 90, 90), QStringLiteral("P"), size));
    case FileIconKind::Media:
        return QIcon(badge(QColor(140, 50, 140), QStringLiteral("V"), size));
    case FileIconKind::Picture:
        break;
    }
    // Pictures leave the switch by break to end here, so a kind outside the four also gets an
    // icon.
    return QIcon(badge(QColor(50, 130, 70), QStringLiteral("C"), size));
}

} // namespace browser
