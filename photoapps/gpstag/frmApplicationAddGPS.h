#pragma once

#include <QMainWindow>
#include <memory>
#include <vector>

#include "markers/MarkerRecord.h"
#include "photoapps/batch/BatchLoop.h"
#include "photoapps/gpstag/GpsTagRules.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace platform {
class SettingsStore;
}

namespace photoset {
class PhotoSources;
}

namespace photoapps::metapanel {
class PhotoPanel;
}

namespace photoapps::gpstag {

class MarkwellLink;

/// The values the window takes from the main window when it opens.
struct GpsWindowContext
{
    QString productName;   ///< `gsProductName`: the title of its messages
    QString currentFile;   ///< `gsCurrentFile`: the first previewed photo
    QString path;          ///< `gsPath`: where "Save Waypoints" starts
    QString programFolder; ///< where the bundled controls are
    QString registryFile;  ///< the user's component registry
};

/// "Lumora Add GPS Waypoints": waypoints from a receiver (through Markwell) or a marker list
/// file, one picked into five boxes and written as keywords into the photos of the set.
class frmApplicationAddGPS : public QMainWindow
{
    Q_OBJECT

public:
    frmApplicationAddGPS(const photoset::PhotoSources& sources, const GpsWindowContext& context,
                         platform::SettingsStore& store, QWidget* parent = nullptr);
    ~frmApplicationAddGPS() override;

    void CmdGetWayPts_Click();
    void cmdLoadWaypoints_Click();
    void cmdSaveWaypoints_Click();
    void cmdSelectedWaypointAdd_Click();
    void cmdAddTags_Click();

    const std::vector<markers::MarkerRecord>& records() const { return m_records; }
    QTreeWidget* waypointList() const { return m_ListViewGPSWpts; }
    QString statusText() const;
    GpsBoxes boxes() const;
    void setBoxes(const GpsBoxes& boxes);
    metapanel::PhotoPanel* panel() const { return m_panel; }
    const BatchReport& lastReport() const { return m_report; }

signals:
    /// A download ended (count < 0: it failed).
    void downloadEnded(int count);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildWaypointFrame();
    QWidget* buildBoxes();
    void WaypointsDownloaded(int count);
    void showRecords(std::vector<markers::MarkerRecord> records);
    void inform(const QString& text, const QString& title = {});

    platform::SettingsStore& m_store;
    GpsWindowContext m_context;
    std::unique_ptr<MarkwellLink> m_Markwell1;
    std::vector<markers::MarkerRecord> m_records;
    metapanel::PhotoPanel* m_panel = nullptr;
    QLabel* m_LabelWayPntStatus = nullptr;
    QTreeWidget* m_ListViewGPSWpts = nullptr;
    QPushButton* m_CmdGetWayPts = nullptr;
    std::array<QLineEdit*, 5> m_boxes = {};
    BatchReport m_report;
};

} // namespace photoapps::gpstag
