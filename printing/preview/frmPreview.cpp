/*
 * Shows one sheet in a viewport and shifts it by moving the canvas widget inside its frame.
 * Geometry is computed in twips and turned into pixels only when it is handed to the widgets. A
 * resize runs the layout step again, which sets new bar ranges; a bar whose value or thumb changes
 * runs the scroll step, which places the canvas from both bars at once.
 */
#include "printing/preview/frmPreview.h"

#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>

#include "printing/preview/PreviewCanvas.h"
#include "printing/preview/PreviewGeometry.h"

namespace printing {

namespace {

constexpr QSize kInitialInnerTwips(8790, 8055);

QRect toPixels(const QRect& twips)
{
    return {TwipsToPixels(twips.x()), TwipsToPixels(twips.y()), TwipsToPixels(twips.width()),
            TwipsToPixels(twips.height())};
}

// setRange pulls a value outside the new range back inside, and the valueChanged that follows
// moves the canvas along.
void setBarMaximum(QScrollBar* bar, int maximum)
{
    const BarRange range = RangeForMaximum(maximum);
    bar->setInvertedAppearance(range.inverted);
    bar->setInvertedControls(range.inverted);
    bar->setRange(range.minimum, range.maximum);
}

QScrollBar* makeBar(Qt::Orientation orientation, const char* name, QWidget* parent)
{
    auto* bar = new QScrollBar(orientation, parent);
    bar->setObjectName(QString::fromLatin1(name));
    // Steps are in twips like the values: 50 is about 3 pixels, 500 about 33.
    bar->setSingleStep(50);
    bar->setPageStep(500);
    return bar;
}

} // namespace

QString PreviewCaption()
{
    return QStringLiteral("Print Preview       ");
}

QString PreviewPageCaption(int page, int pageCount)
{
    return QStringLiteral("Print Preview    Page %1 of %2").arg(page).arg(pageCount);
}

frmPreview::frmPreview(QSize pageTwips, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_pageTwips(pageTwips)
    , m_frame(new QFrame(this))
    , m_canvas(new PreviewCanvas(QSize(TwipsToPixels(pageTwips.width()), TwipsToPixels(pageTwips.height())), m_frame))
    , m_horizontal(makeBar(Qt::Horizontal, "HScroll1", this))
    , m_vertical(makeBar(Qt::Vertical, "VScroll1", this))
{
    setObjectName(QStringLiteral("frmPreview"));
    // Closing deletes the window together with its canvas, so a pointer to either must be guarded
    // or dropped.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(PreviewCaption());
    m_frame->setObjectName(QStringLiteral("picFrame"));
    m_frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    for (QScrollBar* bar : {m_horizontal, m_vertical}) {
        connect(bar, &QScrollBar::valueChanged, this, &frmPreview::scrollStep);
        connect(bar, &QScrollBar::sliderMoved, this, &frmPreview::scrollStep);
    }
    resize(TwipsToPixels(kInitialInnerTwips.width()), TwipsToPixels(kInitialInnerTwips.height()));
    // The frame still has its default size here, so these maxima are provisional. The layoutStep
    // call that follows replaces them, and it is made directly because a hidden widget gets its
    // resize event only when it is about to be shown.
    loadStep();
    layoutStep();
}

void frmPreview::showCentred()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
}

QSize frmPreview::innerTwips() const
{
    return size() * kTwipsPerPixel;
}

void frmPreview::loadStep()
{
    m_canvas->move(0, 0);
    const QSize frameTwips = m_frame->size() * kTwipsPerPixel;
    const QSize maxima = LoadStepMaxima(m_pageTwips, frameTwips);
    setBarMaximum(m_horizontal, maxima.width());
    setBarMaximum(m_vertical, maxima.height());
}

void frmPreview::layoutStep()
{
    const PreviewGeometry g = LayoutStep(innerTwips(), m_pageTwips);
    m_frame->setGeometry(toPixels(g.frame));
    m_frame->show();
    m_horizontal->setGeometry(toPixels(g.horizontal));
    m_vertical->setGeometry(toPixels(g.vertical));
    setBarMaximum(m_horizontal, g.horizontalMaximum);
    setBarMaximum(m_vertical, g.verticalMaximum);
    m_frame->update();
}

// The signs flip because a positive value moves the page left. A value of -2390, possible when the
// page is narrower than the viewport, puts the canvas at x = 159.
void frmPreview::scrollStep()
{
    // While a thumb is dragged the value lags the thumb; the slider position is live.
    m_canvas->move(-TwipsToPixels(m_horizontal->sliderPosition()), -TwipsToPixels(m_vertical->sliderPosition()));
    m_frame->update();
}

void frmPreview::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutStep();
}

} // namespace printing
