#pragma once

#include <QWidget>
#include <memory>

#include "mapcontrols/tessel/MapEngine.h"
#include "platform/jobs/Job.h"

namespace mapcontrols::tessel {

class SaveFileQuestions;

/// The map-tile control as hosts see it: a window showing the last drawn map, with the
/// automation members as Qt properties, invokables and signals. The work is the engine's;
/// this class adds the window: the container's rectangle, painting, mouse buttons and the
/// save dialog.
///
/// DrawMap blocks its host as a member must, but the tiles are fetched on a job: while they
/// come the control waits in a local event loop, shows "Working..." and a busy cursor over
/// the last picture, ignores clicks on the map and refuses a DrawMap from within. Esc on the
/// host's view (the control's parent and what it holds) or hiding that view cancels the
/// drawing: the last picture stays, no MapResult fires, and DrawMap calls made before the
/// control gets back to its event loop are refused too, so a host's follow-up drawing of
/// the same request does not start the wait again. A SetCenter or a new Map_Zoom meanwhile
/// gives the drawing up as well (the last request wins); the host draws the new centre or
/// scale once DrawMap returns.
class CMapControl : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qint32 Map_Zoom READ Map_Zoom WRITE setMap_Zoom)
    Q_PROPERTY(qint32 Map_Style READ Map_Style WRITE setMap_Style)
    Q_PROPERTY(qint32 Marker_Shape READ Marker_Shape WRITE setMarker_Shape)
    Q_PROPERTY(quint32 Marker_Color READ Marker_Color WRITE setMarker_Color)
    Q_PROPERTY(double LowLeft_Latitude READ LowLeft_Latitude)
    Q_PROPERTY(double LowLeft_Longitude READ LowLeft_Longitude)
    Q_PROPERTY(double UpRight_Latitude READ UpRight_Latitude)
    Q_PROPERTY(double UpRight_Longitude READ UpRight_Longitude)

public:
    explicit CMapControl(QWidget* parent = nullptr);
    ~CMapControl() override;

    qint32 Map_Zoom() const { return m_engine.mapZoom(); }
    void setMap_Zoom(qint32 zoom);
    qint32 Map_Style() const { return m_engine.mapStyle(); }
    void setMap_Style(qint32 style) { m_engine.setMapStyle(style); }
    qint32 Marker_Shape() const { return m_engine.markerShape(); }
    void setMarker_Shape(qint32 shape) { m_engine.setMarkerShape(shape); }
    quint32 Marker_Color() const { return m_engine.markerColor(); }
    void setMarker_Color(quint32 color) { m_engine.setMarkerColor(color); }
    double LowLeft_Latitude() const { return m_engine.lowLeftLatitude(); }
    double LowLeft_Longitude() const { return m_engine.lowLeftLongitude(); }
    double UpRight_Latitude() const { return m_engine.upRightLatitude(); }
    double UpRight_Longitude() const { return m_engine.upRightLongitude(); }

    Q_INVOKABLE void AddPoint(double latitude, double longitude, const QString& name);
    Q_INVOKABLE void SetCenter(double latitude, double longitude);
    Q_INVOKABLE void DrawMap();
    Q_INVOKABLE void SaveToFile();
    Q_INVOKABLE void ClearPoints();

    /// The engine, for hosts and tests that need more than the automation members.
    MapEngine& engine() { return m_engine; }
    /// A DrawMap is waiting for its tiles.
    bool isDrawing() const { return m_drawing; }
    /// Who answers the save dialog and the overwrite question; by default real dialogs.

signals:
    void OnLeftClick(double latitude, double longitude);
    void MapResult(qint32 result);
    void OnRightClick(double latitude, double longitude);
    /// The property-change notice for a dispatch identifier.
    void propertyChanged(int dispid);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void paintWorking(QPainter& painter);
    class Relay;
    void takePositionFromContainer();
    void applySnappedPosition();

    MapEngine m_engine;
    std::unique_ptr<Relay> m_relay;
    std::shared_ptr<SaveFileQuestions> m_questions;
    platform::jobs::JobRunner m_drawJob;
    bool m_applying = false;
    bool m_drawing = false;
    bool m_refusing = false; // after a cancel, until the event loop runs again
};

/// The save dialog and the overwrite question as real dialogs owned by a window.
std::shared_ptr<SaveFileQuestions> MakeDialogSaveQuestions(QWidget* owner);

} // namespace mapcontrols::tessel
