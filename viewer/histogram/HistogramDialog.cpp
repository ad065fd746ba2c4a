/*
 * Shows one channel's histogram at a time. A click on a channel button ends in showChannel(),
 * which recomputes the shared drawing from the held picture, sets the two count labels and asks
 * the picture widget to repaint. That widget keeps only a reference to the dialog's drawing, so it
 * paints whatever showChannel() stored last.
 */
#include "viewer/histogram/HistogramDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace viewer {

namespace {

// TheHist: the lines in the user scale x -5..265, y 0..100.
class HistogramPicture : public QWidget
{
public:
    HistogramPicture(const HistogramDrawing& drawing, QWidget* parent)
        : QWidget(parent)
        , m_drawing(drawing)
    {
        setObjectName(QStringLiteral("TheHist"));
        setMinimumSize(300, 160);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        // 270 by 100 user units fill the widget at any size. The shift by 5 comes after the scale
        // and so counts in user units: in a widget 540 pixels wide, level 0 is drawn at pixel 10
        // and level 255 at pixel 520.
        painter.scale(width() / 270.0, height() / 100.0);
        painter.translate(5, 0);
        // A pen of width 0 is cosmetic: it stays one pixel wide, where a width of 1 would grow
        // with the scale set above.
        painter.setPen(QPen(Qt::black, 0));
        for (const QLineF& line : m_drawing.lines)
            painter.drawLine(line);
    }

private:
    // A reference, not a copy: the dialog's drawing must stay in place while this widget can
    // paint.
    const HistogramDrawing& m_drawing;
};

QLabel* namedLabel(const char* name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

HistogramDialog::HistogramDialog(QImage picture, QWidget* owner)
    : QDialog(owner)
    , m_picture(std::move(picture))
{
    setObjectName(QStringLiteral("Histogram"));
    setWindowTitle(QStringLiteral("Image Histogram"));
    auto* frame = new QGroupBox(QStringLiteral("Channel"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* frameLayout = new QVBoxLayout(frame);
    const char* captions[4] = {"&Master", "&Red", "&Green", "&Blue"};
    for (int k = 0; k < 4; ++k) {
        m_channels[k] = new QRadioButton(QLatin1String(captions[k]), frame);
        m_channels[k]->setObjectName(QStringLiteral("Channel_%1").arg(k));
        frameLayout->addWidget(m_channels[k]);
        // clicked comes from the user's choice and not from setChecked(), so code that checks a
        // button must call showChannel() itself, as the end of this constructor does.
        connect(m_channels[k], &QRadioButton::clicked, this, [this, k] { showChannel(k); });
    }
    m_hist = new HistogramPicture(m_drawing, this);
    m_yMax = namedLabel("YMax", {}, this);
    m_yMaxDiv2 = namedLabel("YMaxDiv2", {}, this);
    // The filter list holds one empty entry; choosing it draws the chosen channel again.
    auto* filter = new QComboBox(this);
    filter->setObjectName(QStringLiteral("FilterBox"));
    filter->addItem(QString());
    // activated is sent even when the entry chosen is already the current one; a signal for a
    // changed index would stay silent in a list of one entry.
    connect(filter, &QComboBox::activated, this, [this] {
        for (int k = 0; k < 4; ++k)
            if (m_channels[k]->isChecked())
                return showChannel(k);
    });
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OK"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* grid = new QGridLayout(this);
    auto* counts = new QVBoxLayout;
    counts->addWidget(m_yMax);
    // The two stretches share the spare height, which keeps the half count midway between the
    // maximum at the top and the 0 at the bottom.
    counts->addStretch();
    counts->addWidget(m_yMaxDiv2);
    counts->addStretch();
    counts->addWidget(namedLabel("Label4", QStringLiteral("0"), this));
    grid->addLayout(counts, 0, 0);
    // The picture spans columns 1 to 3, so the labels 0, 128 and 255 in the next row fall under
    // its left end, middle and right end.
    grid->addWidget(m_hist, 0, 1, 1, 3);
    grid->addWidget(namedLabel("Label1", QStringLiteral("0"), this), 1, 1, Qt::AlignLeft);
    grid->addWidget(namedLabel("Label3", QStringLiteral("128"), this), 1, 2, Qt::AlignHCenter);
    grid->addWidget(namedLabel("Label2", QStringLiteral("255"), this), 1, 3, Qt::AlignRight);
    grid->addWidget(frame, 0, 4);
    grid->addWidget(filter, 2, 1, 1, 3);
    grid->addWidget(ok, 2, 4);
    m_channels[0]->setChecked(true);
    showChannel(0);
}

void HistogramDialog::showChannel(int k)
{
    // An index out of range is pulled to the nearest channel: -1 draws the master, 7 draws blue.
    // The option buttons are not changed here, so a direct call can leave another one checked.
    m_drawing = DrawHistogram(m_picture, platform::imaging::operations::HistogramChannel(std::clamp(k, 0, 3)));
    m_yMax->setText(m_drawing.yMax);
    m_yMaxDiv2->setText(m_drawing.yMaxDiv2);
    m_hist->update();
}

} // namespace viewer
