#pragma once

#include <QTimer>
#include <QWidget>
#include <memory>

#include "platform/component/ControlInterface.h"
#include "trailbook/mapwindows/MapWindow.h"

class QLabel;
class QSlider;

namespace trailbook {

class ControlDispatch;
class MapViewManager;

/// A map view: the map-tile control over the whole window but the bottom panel, which
/// holds "Save Map", "Close", the zoom slider and its label. Clicks on the map go to the
/// view management; a live resize settles into one redraw. While the control draws, the
/// caption ends in " - Working"; closing the window cancels the drawing.
class Form_TesselCtrl : public QWidget, public MapWindow
{
    Q_OBJECT

public:
    Form_TesselCtrl(MapKind kind, platform::component::ControlPtr tessel, MapViewManager& manager,
                    QWidget* parent = nullptr);
    ~Form_TesselCtrl() override;

    // MapWindow
    MapKind kind() const override { return m_kind; }
    int zoomPosition() const override;
    void setCenter(double latitude, double longitude) override;
    void clearPoints() override;
    void addPoint(double latitude, double longitude, const QString& name) override;
    void setMarkerStyle(int shape, int colour) override;
    void redraw() override;
    MapCorners corners() override;
    void saveMap() override;
    void closeWindow() override;

    /// The map control's window (null when the control could not be created).
    QWidget* mapWidget() const { return m_mapWidget; }
    QSlider* zoomSlider() const { return SliderZoom; }
    /// How often the map has been drawn: for tests of the resize settling.
    int drawCount() const { return m_draws; }
    /// Runs a pending resize redraw now.
    void settleResize();
    /// As narrow as the bottom row allows with a usable slider; as low as the row and a
    /// strip of the map.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildPanel();
    void connectControl();
    void layOutMap();
    void sliderChanged(int position);

    MapKind m_kind;
    std::unique_ptr<ControlDispatch> MapControl_Tessel;
    MapViewManager& m_manager;
    QWidget* m_mapWidget = nullptr;
    QWidget* PictureAerial = nullptr;
    QSlider* SliderZoom = nullptr;
    QLabel* LabelZoomStatus = nullptr;
    QTimer m_resizeSettle;
    bool m_drawing = false;
    bool m_redrawAgain = false;
    bool m_closeAfterDraw = false;
    bool m_unloaded = false;
    int m_draws = 0;
};

} // namespace trailbook
