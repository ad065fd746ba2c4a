#include "trailbook/mapwindows/Form_TesselCtrl.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include "trailbook/mapwindows/MapViewManager.h"
#include "trailbook/mapwindows/MapViewRules.h"
#include "trailbook/window/ControlDispatch.h"

namespace trailbook {

namespace {

constexpr int kPanelHeight = 1095 / 15;
constexpr int kBelowMap = 1100 / 15;
constexpr int kResizeSettleMs = 150; // a live resize draws once, after the last step
constexpr int kSliderMinWidth = 80;  // room for its four positions under a mouse
constexpr int kMinMapHeight = 60;

} // namespace

Form_TesselCtrl::Form_TesselCtrl(MapKind kind, platform::component::ControlPtr tessel, MapViewManager& manager,
                                 QWidget* parent)
    : QWidget(parent)
    , m_kind(kind)
    , MapControl_Tessel(std::make_unique<ControlDispatch>(std::move(tessel)))
    , m_manager(manager)
{
    setObjectName(QStringLiteral("Form_TesselCtrl"));
    setWindowTitle(kind == MapKind::Aerial ? QStringLiteral("Aerial View") : QStringLiteral("Topographic View"));
    if (MapControl_Tessel->control())
        m_mapWidget = MapControl_Tessel->control()->Widget();
    if (m_mapWidget) {
        m_mapWidget->setParent(this);
        m_mapWidget->setObjectName(QStringLiteral("MapControl_Tessel"));
        m_mapWidget->setToolTip(QStringLiteral("Left Click to add marker"));
    }
    PictureAerial = buildPanel();
    if (kind == MapKind::Topo) {
        MapControl_Tessel->put(QStringLiteral("Map_Style"), 1);
        SliderZoom->setMinimum(1);
    }
    m_resizeSettle.setSingleShot(true);
    m_resizeSettle.setInterval(kResizeSettleMs);
    connect(&m_resizeSettle, &QTimer::timeout, this, [this] { m_manager.resized(*this); });
    connectControl();
    resize(480, 400);
}

Form_TesselCtrl::~Form_TesselCtrl()
{
    // The control's window belongs to the control, which goes with the dispatch below.
    if (m_mapWidget)
        m_mapWidget->setParent(nullptr);
    if (!m_unloaded)
        m_manager.forget(this);
}

QWidget* Form_TesselCtrl::buildPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PictureAerial"));
    // The map control rounds its height up to a multiple of 4 pixels (and to at least 200), so
    // it reaches beneath this row; the row paints its own background over that strip, which
    // would otherwise show the map's lowest rows below its edge.
    panel->setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(panel);
    auto* save = new QPushButton(QStringLiteral("Save Map"), panel);
    auto* close = new QPushButton(QStringLiteral("Close"), panel);
    close->setObjectName(QStringLiteral("CmdClose_TesselCtrl"));
    SliderZoom = new QSlider(Qt::Horizontal, panel);
    SliderZoom->setObjectName(QStringLiteral("SliderZoom"));
    SliderZoom->setRange(0, 3);
    SliderZoom->setPageStep(1);
    SliderZoom->setValue(1); // the control's stored zoom
    SliderZoom->setMinimumWidth(kSliderMinWidth);
    LabelZoomStatus = new QLabel(mapviews::ZoomLabelText(SliderZoom->value()), panel);
    LabelZoomStatus->setObjectName(QStringLiteral("LabelZoomStatus"));
    layout->addWidget(save);
    layout->addWidget(close);
    layout->addWidget(new QLabel(QStringLiteral("Scale"), panel));
    layout->addWidget(SliderZoom, 1);
    layout->addWidget(LabelZoomStatus);
    connect(save, &QPushButton::clicked, this, [this] { saveMap(); });
    connect(close, &QPushButton::clicked, this, [this] { closeWindow(); });
    connect(SliderZoom, &QSlider::valueChanged, this, &Form_TesselCtrl::sliderChanged);
    return panel;
}

void Form_TesselCtrl::connectControl()
{
    MapControl_Tessel->onEvent(QStringLiteral("OnLeftClick"), [this](const QVariantList& a) {
        m_manager.OnLeftClick(*this, a.value(0).toDouble(), a.value(1).toDouble());
    });
    MapControl_Tessel->onEvent(QStringLiteral("OnRightClick"), [this](const QVariantList& a) {
        m_manager.OnRightClick(*this, a.value(0).toDouble(), a.value(1).toDouble());
    });
}

int Form_TesselCtrl::zoomPosition() const
{
    return SliderZoom->value();
}

// A new centre during a drawing gives that drawing up (the control cancels its fetching);
// the new place is drawn once the cancelled wait has returned, never inside it.
void Form_TesselCtrl::setCenter(double latitude, double longitude)
{
    if (m_drawing)
        m_redrawAgain = true;
    MapControl_Tessel->call(QStringLiteral("SetCenter"), {latitude, longitude});
}

void Form_TesselCtrl::clearPoints()
{
    MapControl_Tessel->call(QStringLiteral("ClearPoints"));
}

void Form_TesselCtrl::addPoint(double latitude, double longitude, const QString& name)
{
    MapControl_Tessel->call(QStringLiteral("AddPoint"), {latitude, longitude, name});
}

void Form_TesselCtrl::setMarkerStyle(int shape, int colour)
{
    MapControl_Tessel->put(QStringLiteral("Marker_Shape"), shape);
    MapControl_Tessel->put(QStringLiteral("Marker_Color"), colour);
}

// DrawMap blocks until the map is drawn, but the control waits for its tiles in a local
// event loop: the main window answers meanwhile, and what it asks of this view must wait.
// A redraw asked for during a drawing is drawn once right after it, with the points and
// zoom of that moment; one asked for after the window closed is not drawn at all.
void Form_TesselCtrl::redraw()
{
    if (m_unloaded)
        return;
    if (m_drawing) {
        m_redrawAgain = true;
        return;
    }
    m_drawing = true;
    const QString caption = windowTitle();
    setWindowTitle(caption + QStringLiteral(" - Working"));
    do {
        m_redrawAgain = false;
        ++m_draws;
        MapControl_Tessel->call(QStringLiteral("DrawMap"));
    } while (m_redrawAgain && !m_unloaded);
    setWindowTitle(caption);
    m_drawing = false;
    if (m_closeAfterDraw)
        closeWindow();
}

MapCorners Form_TesselCtrl::corners()
{
    return MapCorners{MapControl_Tessel->get(QStringLiteral("LowLeft_Latitude")).toDouble(),
                      MapControl_Tessel->get(QStringLiteral("LowLeft_Longitude")).toDouble(),
                      MapControl_Tessel->get(QStringLiteral("UpRight_Latitude")).toDouble(),
                      MapControl_Tessel->get(QStringLiteral("UpRight_Longitude")).toDouble()};
}

void Form_TesselCtrl::saveMap()
{
    MapControl_Tessel->call(QStringLiteral("SaveToFile"));
}

void Form_TesselCtrl::closeWindow()
{
    if (parentWidget() && parentWidget()->inherits("QMdiSubWindow"))
        parentWidget()->close();
    else
        close();
}

void Form_TesselCtrl::closeEvent(QCloseEvent* event)
{
    m_resizeSettle.stop();
    if (!m_unloaded) {
        m_unloaded = true;
        hide(); // cancels a drawing under way
        m_manager.unloaded(this);
    }
    if (m_drawing) {
        // The drawing's wait is still on the stack: the window goes once it has returned.
        m_closeAfterDraw = true;
        if (parentWidget())
            parentWidget()->hide();
        event->ignore();
        return;
    }
    event->accept();
}

void Form_TesselCtrl::layOutMap()
{
    PictureAerial->setGeometry(0, height() - kPanelHeight, width(), kPanelHeight);
    // A window too low for the map leaves the control as it was.
    if (m_mapWidget && height() - kBelowMap > 0)
        m_mapWidget->setGeometry(0, 0, width(), height() - kBelowMap);
}

QSize Form_TesselCtrl::minimumSizeHint() const
{
    return QSize(PictureAerial->minimumSizeHint().width(), kBelowMap + kMinMapHeight);
}

void Form_TesselCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOutMap();
    m_resizeSettle.start();
}

void Form_TesselCtrl::settleResize()
{
    if (!m_resizeSettle.isActive())
        return;
    m_resizeSettle.stop();
    m_manager.resized(*this);
}

void Form_TesselCtrl::sliderChanged(int position)
{
    MapControl_Tessel->put(QStringLiteral("Map_Zoom"), position);
    if (position <= 3)
        LabelZoomStatus->setText(mapviews::ZoomLabelText(position));
    m_manager.zoomChanged(*this);
}

} // namespace trailbook
