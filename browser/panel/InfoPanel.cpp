#include "browser/panel/InfoPanel.h"

#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>

#include "browser/views/BrowserPictures.h"
#include "platform/ui/TextBoxes.h"

namespace browser {

namespace {
constexpr int kMargin = 4;
constexpr int kTitlePoints = 16;
constexpr int kSmallestTitlePoints = 9;
constexpr int kSmallestLinePoints = 6;

// Moves a line left as far as the margin, then sets it smaller down to minPoints, then
// shortens it in the middle: the text never runs past the right edge.
FittedLine fitText(const QString& text, QFont font, QPoint topLeft, int panelWidth, int minPoints,
                   Qt::TextElideMode elide)
{
    const int room = panelWidth - 2 * kMargin;
    int width = QFontMetrics(font).horizontalAdvance(text);
    topLeft.setX(std::max(kMargin, std::min(topLeft.x(), panelWidth - kMargin - width)));
    while (width > room && font.pointSize() > minPoints) {
        font.setPointSize(font.pointSize() - 1);
        width = QFontMetrics(font).horizontalAdvance(text);
        topLeft.setX(std::max(kMargin, std::min(topLeft.x(), panelWidth - kMargin - width)));
    }
    const QString shown = width > room ? QFontMetrics(font).elidedText(text, elide, room) : text;
    return {shown, font, topLeft};
}

// The longest head of text that fits the room on the first line, the rest (shortened in
// the middle when it must) on the second.
QString twoLines(const QString& text, const QFont& font, int room)
{
    const QFontMetrics metrics(font);
    qsizetype head = text.size();
    while (head > 1 && metrics.horizontalAdvance(text.left(head)) > room)
        --head;
    return text.left(head) + QLatin1Char('\n') + metrics.elidedText(text.mid(head), Qt::ElideMiddle, room);
}
} // namespace

InfoPanel::InfoPanel(QWidget* parent)
    : QWidget(parent)
    , m_title(new QLabel(this))
    , m_picture(new QLabel(this))
    , m_description(new platform::PlainTextBox(this))
    , m_comment(new platform::PlainTextBox(this))
{
    setObjectName(QStringLiteral("picPreview"));
    m_title->setObjectName(QStringLiteral("lblPreviewTitle"));
    m_picture->setObjectName(QStringLiteral("LEAD1"));
    m_description->setObjectName(QStringLiteral("txtImageDescriptionTags"));
    m_comment->setObjectName(QStringLiteral("txtComment"));

    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    titleFont.setPointSize(kTitlePoints);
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
    m_description->setGeometry(0, kTagsBoxTop, kPreferredWidth, 180);
    placeChildren();
}

void InfoPanel::show(const PanelContent& content, const QImage& picture)
{
    m_content = content;
    ++m_shownCount;
    fitTitle();
    m_picture->clear();
    m_picture->setVisible(false);
    if (content.showPicture && !picture.isNull()) {
        m_picture->setPixmap(QPixmap::fromImage(picture));
        m_picture->setVisible(true);
    }
    m_description->setPlainText(content.descriptionText);
    m_description->setVisible(content.showDescription);
    m_comment->setPlainText(content.commentText);
    m_comment->setVisible(content.showComment);
    update();
}

void InfoPanel::resizeEvent(QResizeEvent*)
{
    placeChildren();
    fitTitle();
}

// The title sits right of the type icon; a long name is set smaller to fit beside it,
// and one that still does not fit is broken over two lines.
void InfoPanel::fitTitle()
{
    QFont font = m_title->font();
    font.setPointSize(kTitlePoints);
    const int room = m_title->width();
    const FittedLine fitted
        = fitText(m_content.title, font, QPoint(kMargin, 0), room + 2 * kMargin, kSmallestTitlePoints, Qt::ElideMiddle);
    m_title->setFont(fitted.font);
    m_title->setText(fitted.text == m_content.title ? fitted.text : twoLines(m_content.title, fitted.font, room));
}

QList<FittedLine> InfoPanel::fittedLines() const
{
    QList<FittedLine> fitted;
    for (const PanelLine& line : m_content.lines) {
        QFont font = this->font();
        font.setBold(line.bold);
        font.setPointSize(line.points);
        fitted.append(fitText(line.text, font, QPoint(line.x, line.y), width(), kSmallestLinePoints, Qt::ElideRight));
    }
    return fitted;
}

void InfoPanel::placeChildren()
{
    m_title->setGeometry(60, 22, std::max(10, width() - 64), 36);
    m_picture->setGeometry(10, 90, std::max(10, width() - 20), 190);
    m_comment->setGeometry(10, 245, std::max(10, width() - 20), 120);
}

void InfoPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.drawPixmap(0, 0, PanelBackground(3, width()));
    // The lower background stretches to the panel's full height, however tall the window.
    p.drawPixmap(QRect(0, 80, width(), std::max(1, height() - 80)), PanelBackground(1, width()));
    if (m_content.typeIcon > 0)
        p.drawPixmap(20, 20, BrowserPicture(m_content.typeIcon));
    for (const FittedLine& line : fittedLines()) {
        p.setFont(line.font);
        p.drawText(line.topLeft.x(), line.topLeft.y() + QFontMetrics(line.font).ascent(), line.text);
    }
}

} // namespace browser
