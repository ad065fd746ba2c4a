#pragma once

#include <QTimer>
#include <QWidget>

#include "trailbook/census/CensusRequest.h"
#include "trailbook/mapwindows/MapWindow.h"

class QPushButton;

namespace trailbook {

class CensusViewer;
class MapViewManager;
struct TrailbookState;

/// The census map window: the service's street map of the current centre in the light
/// viewer, "+" and "-" halving and doubling the span. While the map comes the caption ends
/// in " - Working" and the map shows a busy cursor; Esc or closing the window gives the
/// map up and leaves the page shown before.
class FormTigerMap : public QWidget, public CensusWindow
{
    Q_OBJECT

public:
    FormTigerMap(TrailbookState& state, MapViewManager& manager, QWidget* parent = nullptr);
    ~FormTigerMap() override;

    // CensusWindow
    void navigate() override;
    void showAgain() override;
    void closeWindow() override;

    CensusViewer* viewer() const { return WebBrowser1; }
    /// Runs a pending resize navigation now.
    void settleResize();
    /// As narrow as the bottom row's buttons allow; as low as the row and a strip of the map.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void layOut();
    void zoom(census::CensusZoom (*step)(census::CensusZoom));
    void cancelLoading();
    void showIdle();

    TrailbookState& m_state;
    MapViewManager& m_manager;
    QWidget* PictureBrowser;
    CensusViewer* WebBrowser1;
    QPushButton* CmdZoomPlus;
    QPushButton* CmdZoomMinus;
    QWidget* Picture1;
    QTimer m_resizeSettle;
    bool m_unloaded = false;
};

} // namespace trailbook
