/*
 * Shows the details of one file, partly in child widgets and partly painted. show() stores the
 * content and fills the title, picture and text boxes; paintEvent() later draws the backgrounds,
 * the type icon and the text lines from that stored copy. Resizing places the title, picture and
 * comment again but leaves the content alone.
 */
#include "browser/InfoPanel.h"

#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>

#include "browser/BrowserPictures.h"
#include "browser/ImagingBridge.h"

namespace browser {

InfoPanel::InfoPanel(QWidget* parent)
    : QWidget(parent)
    , m_title(new QLabel(this))
    , m_picture(new QLabel(this))
    , m_description(new QPlainTextEdit(this))
    , m_comment(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("picPreview"));
    m_title->setObjectName(QStringLiteral("lblPreviewTitle"));
    m_picture->setObjectName(QStringLiteral("LEAD1"));
    m_description->setObjectName(QStringLiteral("txtImageDescriptionTags"));
    m_comment->setObjectName(QStringLiteral("txtComment"));

    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    titleFont.setPointSize(16);
    m_title->setFont(titleFont);
    m_title->setStyleSheet(QStringLiteral("color: white;"));
    m_picture->setAlignment(Qt::AlignCenter);
    m_description->setReadOnly(true);
    m_comment->setReadOnly(true);
    m_picture->hide();
    m_description->hide();
    m_comment->hide();
    setMinimumWidth(kPreferredWidth);
    resize(kPreferredWidth, 600);
    // Placed only once, since PlaceChildren() does not touch this box; it keeps this width when
    // the panel is resized.
    m_description->setGeometry(0, kTagsBoxTop, kPreferredWidth, 180);
    PlaceChildren();
}

// Fills the panel but, unlike QWidget::show(), does not make the panel itself visible.
void InfoPanel::show(const PanelContent& content)
{
    m_content = content;
    m_title->setText(content.title);
    // The old picture goes first, so a file that cannot be read does not leave the previous one on
    // display.
    m_picture->clear();
    m_picture->setVisible(false);
    if (content.showPicture) {
        // The label's present size is the box to fit; a later resize does not scale the picture
        // again.
        const QImage image = LoadPreviewPicture(content.picturePath, m_picture->size());
        if (!image.isNull()) {
            m_picture->setPixmap(QPixmap::fromImage(image));
            m_picture->setVisible(true);
        }
    }
    m_description->setPlainText(content.descriptionText);
    m_description->setVisible(content.showDescription);
    m_comment->setPlainText(content.commentText);
    m_comment->setVisible(content.showComment);
    // The icon and lines are painted rather than held by widgets, so they need a repaint to
    // change.
    update();
}

void InfoPanel::resizeEvent(QResizeEvent*)
{
    PlaceChildren();
}

void InfoPanel::PlaceChildren()
{
    // The lower bound keeps the width positive in a narrow panel: at 60 pixels, 60 - 64 would give
    // -4, so 10 is used.
    m_title->setGeometry(60, 22, std::max(10, width() - 64), 36);
    m_picture->setGeometry(10, 90, std::max(10, width() - 20), 190);
    m_comment->setGeometry(10, 245, std::max(10, width() - 20), 120);
}

void InfoPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Painting runs from back to front, so the fill must come before the backgrounds, and those
    // before the icon and text.
    p.fillRect(rect(), palette().window());
    p.drawPixmap(0, 0, PanelBackground(3, width()));
    p.drawPixmap(0, 80, PanelBackground(1, width()));
    if (m_content.typeIcon > 0)
        p.drawPixmap(20, 20, BrowserPicture(m_content.typeIcon));
    for (const PanelLine& line : m_content.lines) {
        // Starting from the widget's font each time keeps one line's bold or size from carrying
        // over to the next.
        QFont font = this->font();
        font.setBold(line.bold);
        font.setPointSize(line.points);
        p.setFont(font);
        const QFontMetrics metrics(font);
        // drawText() expects the baseline while line.y is the top of the text: y 100 with an
        // ascent of 15 draws at 115.
        p.drawText(line.x, line.y + metrics.ascent(), line.text);
    }
}

} // namespace browser
