/*
 * Runs the census map window: it turns the shared centre, span and mark into a request sized to
 * the viewer and keeps cursor and caption in step with the loading. Zoom buttons and resizes all
 * end in navigate(), a resize only after a short single-shot delay. The viewer's completion signal
 * returns the window to idle; a cancelled load sends no such signal, so cancelling has to do that
 * itself. The manager is told once when the window goes, by the close event or else by the
 * destructor.
 */
#include "trailbook/census/FormTigerMap.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "trailbook/census/CensusViewer.h"
#include "trailbook/mapwindows/MapViewManager.h"
#include "trailbook/state/TrailbookState.h"

namespace trailbook {

namespace {

// Height of the button row, taken off the window's height before the map gets the rest.
constexpr int kBelowBrowser = 75;
constexpr int kMargin = 5;
constexpr int kResizeSettleMs = 150;
// Leaves 50 pixels for the viewer after both margins, and so a requested picture height of 10
// after the request takes off its 40.
constexpr int kMinBrowserHeight = 60;

} // namespace

FormTigerMap::FormTigerMap(TrailbookState& state, MapViewManager& manager, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_manager(manager)
    , PictureBrowser(new QWidget(this))
    , WebBrowser1(new CensusViewer(PictureBrowser))
    , CmdZoomPlus(new QPushButton(QStringLiteral("+")))
    , CmdZoomMinus(new QPushButton(QStringLiteral("-")))
    , Picture1(new QWidget(this))
{
    setObjectName(QStringLiteral("FormTigerMap"));
    setWindowTitle(QStringLiteral("Census Map"));
    PictureBrowser->setObjectName(QStringLiteral("PictureBrowser"));
    CmdZoomPlus->setObjectName(QStringLiteral("CmdZoomPlus"));
    CmdZoomMinus->setObjectName(QStringLiteral("CmdZoomMinus"));
    auto* close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("CmdClose_TigerMap"));
    auto* buttons = new QHBoxLayout(Picture1);
    buttons->addWidget(CmdZoomPlus);
    buttons->addWidget(CmdZoomMinus);
    buttons->addWidget(new QLabel(QStringLiteral("Scale")));
    buttons->addStretch();
    buttons->addWidget(close);
    connect(CmdZoomPlus, &QPushButton::clicked, this, [this] { zoom(census::ZoomIn); });
    connect(CmdZoomMinus, &QPushButton::clicked, this, [this] { zoom(census::ZoomOut); });
    connect(close, &QPushButton::clicked, this, [this] { closeWindow(); });
    connect(WebBrowser1, &CensusViewer::documentComplete, this, [this] { showIdle(); });
    // Single shot, so one settled resize asks for one map and the timer does not repeat.
    m_resizeSettle.setSingleShot(true);
    m_resizeSettle.setInterval(kResizeSettleMs);
    connect(&m_resizeSettle, &QTimer::timeout, this, [this] { navigate(); });
    // Gives a map area of 500 by 400, a viewer of 490 by 390 and a requested picture of 450 by
    // 350.
    resize(500, 400 + kBelowBrowser);
    layOut();
}

FormTigerMap::~FormTigerMap()
{
    // A window destroyed without a close event has not reported itself yet; after closeEvent() the
    // manager already knows.
    if (!m_unloaded)
        m_manager.forgetCensus(this);
}

void FormTigerMap::layOut()
{
    PictureBrowser->setGeometry(0, 0, width(), std::max(0, height() - kBelowBrowser));
    Picture1->setGeometry(0, PictureBrowser->height(), width(), kBelowBrowser);
    const QSize inner = PictureBrowser->size() - QSize(2 * kMargin, 2 * kMargin);
    // In a window too small for the margins the viewer keeps its last geometry instead of getting
    // an empty or negative one.
    if (inner.width() > 0 && inner.height() > 0)
        WebBrowser1->setGeometry(QRect(QPoint(kMargin, kMargin), inner));
}

void FormTigerMap::navigate()
{
    // This request already uses the current size, so a waiting resize would only ask for the same
    // map again.
    m_resizeSettle.stop();
    layOut(); // a window not shown yet has had no resize event
    PictureBrowser->setCursor(Qt::BusyCursor);
    setWindowTitle(QStringLiteral("Census Map - Working"));
    WebBrowser1->navigate(census::BuildCensusRequest(m_state.gsCensusBase, m_state.gCentreLat, m_state.gCentreLon,
                                                     m_state.gCensusSpan, WebBrowser1->size(), m_state.gsCensusMark));
}

void FormTigerMap::zoom(census::CensusZoom (*step)(census::CensusZoom))
{
    PictureBrowser->setCursor(Qt::BusyCursor);
    // The buttons' enabled flags are the only record of the zoom limits, so they go into the step
    // and are written back from its result.
    const census::CensusZoom next
        = step(census::CensusZoom{m_state.gCensusSpan, CmdZoomPlus->isEnabled(), CmdZoomMinus->isEnabled()});
    // Must be stored before navigate(), which reads the span from the shared state.
    m_state.gCensusSpan = next.span;
    CmdZoomPlus->setEnabled(next.plusEnabled);
    CmdZoomMinus->setEnabled(next.minusEnabled);
    navigate();
}

void FormTigerMap::showAgain()
{
    if (parentWidget())
        parentWidget()->show();
    show();
}

void FormTigerMap::closeWindow()
{
    // Inside an MDI area the frame has to be closed, or it would stay behind empty. Closing it
    // closes this widget too, so closeEvent() runs either way.
    if (parentWidget() && parentWidget()->inherits("QMdiSubWindow"))
        parentWidget()->close();
    else
        close();
}

void FormTigerMap::showIdle()
{
    PictureBrowser->unsetCursor();
    setWindowTitle(QStringLiteral("Census Map"));
}

// Gives up a pending map (and a pending resize's): the page shown before stays.
void FormTigerMap::cancelLoading()
{
    // Read before the two calls below, which end the very states it asks about.
    const bool pending = m_resizeSettle.isActive() || WebBrowser1->isLoading();
    m_resizeSettle.stop();
    WebBrowser1->cancel();
    // With nothing pending, cursor and caption are already idle.
    if (pending)
        showIdle();
}

void FormTigerMap::keyPressEvent(QKeyEvent* event)
{
    // Esc is taken only while there is something to give up; otherwise it goes on to the base
    // class.
    if (event->key() == Qt::Key_Escape && (m_resizeSettle.isActive() || WebBrowser1->isLoading())) {
        cancelLoading();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FormTigerMap::closeEvent(QCloseEvent* event)
{
    cancelLoading();
    if (!m_unloaded) {
        // Set before the manager is called, so that a repeated close or the destructor does not
        // report the window a second time.
        m_unloaded = true;
        m_manager.unloadedCensus();
    }
    event->accept();
}

QSize FormTigerMap::minimumSizeHint() const
{
    return QSize(Picture1->minimumSizeHint().width(), kBelowBrowser + kMinBrowserHeight);
}

void FormTigerMap::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOut();
    PictureBrowser->setCursor(Qt::BusyCursor);
    // Each resize event restarts the delay, so dragging the border sends one request, 150 ms after
    // the last change.
    m_resizeSettle.start();
}

void FormTigerMap::settleResize()
{
    if (m_resizeSettle.isActive())
        navigate();
}

} // namespace trailbook
