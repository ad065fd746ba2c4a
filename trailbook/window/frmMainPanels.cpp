// The main window's panels: the marker panel on the left, the centre bar, the status bar.
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "trailbook/window/MarkerCommands.h"
#include "trailbook/window/MarkerFileCommands.h"
#include "trailbook/window/frmMain.h"

namespace trailbook {

namespace {

// Integer division: 2450 / 15 gives 163 pixels, the fraction dropped.
constexpr int kMarkerPanelWidth = 2450 / 15;

// The parent owns the box, so callers keep a plain pointer or none.
QGroupBox* frame(const QString& title, const QString& name, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(name);
    return box;
}

} // namespace

// The button starts as a child of the main window and moves to the panel or frame whose layout it
// is added to. Its object name is what connectPanelButtons searches for, so the names here and
// there must agree.
QPushButton* frmMain::button(const QString& caption, const QString& name)
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    return b;
}

// Runs before the marker commands exist, so only the two buttons that switch frames are connected
// here. The marker buttons follow in connectMarkerCommands, and the search and waypoint buttons in
// connectPanelButtons once their panels are built.
QWidget* frmMain::buildMarkerPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PictureMain"));
    // With a fixed width, widening the window gives all the extra room to the maps.
    panel->setFixedWidth(kMarkerPanelWidth);
    auto* layout = new QVBoxLayout(panel);
    auto* top = new QHBoxLayout;
    CmdGNIS = button(QStringLiteral("GNIS"), QStringLiteral("CmdGNIS"));
    CmdGPS = button(QStringLiteral("GPS"), QStringLiteral("CmdGPS"));
    top->addWidget(CmdGNIS);
    top->addWidget(CmdGPS);
    layout->addLayout(top);

    // This frame and the GPS frame follow each other in the layout. A hidden widget takes no room
    // there, so whichever is shown appears in the same place; the load hides both.
    FrameGnisSearch = frame(QStringLiteral("GNIS Search"), QStringLiteral("FrameGnisSearch"), panel);
    auto* gnis = new QVBoxLayout(FrameGnisSearch);
    gnis->addWidget(button(QStringLiteral("Text Search"), QStringLiteral("CmdTextsrch")));
    // Has a member, unlike the buttons around it, because showViewChecks enables it by the maps
    // that are open.
    CmdGNISVisible = button(QStringLiteral("Visible Features"), QStringLiteral("CmdGNISVisible"));
    CmdGNISVisible->setToolTip(QStringLiteral("Find all GNIS features on current Aerial/Topo maps"));
    gnis->addWidget(CmdGNISVisible);
    gnis->addWidget(button(QStringLiteral("Advanced Filters"), QStringLiteral("CmdGNISAdvanced")));
    layout->addWidget(FrameGnisSearch);

    FrameGpsWaypoints = frame(QStringLiteral("GPS Waypoints"), QStringLiteral("FrameGpsWaypoints"), panel);
    auto* gps = new QVBoxLayout(FrameGpsWaypoints);
    gps->addWidget(button(QStringLiteral("Send Waypoints"), QStringLiteral("CmdSendWayPts")));
    gps->addWidget(button(QStringLiteral("Get Waypoints"), QStringLiteral("CmdGetWayPts")));
    // The same text is set again by the place-name panel's callback in buildPanels; change both
    // together.
    LabelWayPntStatus = new QLabel(QStringLiteral("Waiting to connect"), FrameGpsWaypoints);
    LabelWayPntStatus->setObjectName(QStringLiteral("LabelWayPntStatus"));
    // Without wrapping, a long status would be cut off in the narrow fixed panel.
    LabelWayPntStatus->setWordWrap(true);
    gps->addWidget(LabelWayPntStatus);
    layout->addWidget(FrameGpsWaypoints);
    // Each button shows its own frame in the place both share.
    connect(CmdGNIS, &QPushButton::clicked, this, &frmMain::CmdGNIS_Click);
    connect(CmdGPS, &QPushButton::clicked, this, &frmMain::CmdGPS_Click);

    QGroupBox* FrameMarkers = frame(QStringLiteral("Map Markers"), QStringLiteral("FrameMarkers"), panel);
    auto* markers = new QGridLayout(FrameMarkers);
    CmdLoadList = button(QStringLiteral("Open List"), QStringLiteral("CmdLoadList"));
    CmdSaveList = button(QStringLiteral("Save List"), QStringLiteral("CmdSaveList"));
    CmdMarkerSelect = button(QStringLiteral("Map Selected"), QStringLiteral("CmdMarkerSelect"));
    CmdMarkerDelete = button(QStringLiteral("Delete"), QStringLiteral("CmdMarkerDelete"));
    CmdMarkerEdit = button(QStringLiteral("Edit"), QStringLiteral("CmdMarkerEdit"));
    CmdMarkerAdd = button(QStringLiteral("Add"), QStringLiteral("CmdMarkerAdd"));
    markers->addWidget(CmdLoadList, 0, 0);
    markers->addWidget(CmdSaveList, 0, 1);
    // The last two numbers are the rows and columns covered: this button takes row 1 across both
    // columns, while Delete and Edit share row 2.
    markers->addWidget(CmdMarkerSelect, 1, 0, 1, 2);
    markers->addWidget(CmdMarkerDelete, 2, 0);
    markers->addWidget(CmdMarkerEdit, 2, 1);
    markers->addWidget(CmdMarkerAdd, 3, 0, 1, 2);
    ListMarkers = new QListView(FrameMarkers);
    ListMarkers->setObjectName(QStringLiteral("ListMarkers"));
    markers->addWidget(ListMarkers, 4, 0, 1, 2);
    // Stands until the first showMarkerCount replaces it.
    LabelNumMarkers = new QLabel(QStringLiteral("0 Markers"), FrameMarkers);
    LabelNumMarkers->setObjectName(QStringLiteral("LabelNumMarkers"));
    markers->addWidget(LabelNumMarkers, 5, 0, 1, 2);
    // The only stretch in this layout, so the marker frame, and the list in it, takes the height
    // the frames above leave free.
    layout->addWidget(FrameMarkers, 1);
    return panel;
}

// The four named labels start empty: the load sets the first and showCentre the other three. The
// captions for latitude and longitude are fixed, so they have neither name nor member.
QWidget* frmMain::buildCentreBar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("Picture3"));
    auto* layout = new QHBoxLayout(bar);
    auto label = [bar](const QString& name) {
        auto* l = new QLabel(bar);
        l->setObjectName(name);
        return l;
    };
    LabelMarkerName = label(QStringLiteral("LabelMarkerName"));
    LabelCenterName = label(QStringLiteral("LabelCenterName"));
    LabelCenterLat = label(QStringLiteral("LabelCenterLat"));
    LabelCenterLon = label(QStringLiteral("LabelCenterLon"));
    // A long marker name is cut at the window's edge rather than widening the window.
    LabelCenterName->setMinimumWidth(1);
    layout->addWidget(LabelMarkerName);
    layout->addWidget(LabelCenterName);
    layout->addSpacing(20);
    layout->addWidget(new QLabel(QStringLiteral("Latitude :"), bar));
    layout->addWidget(LabelCenterLat);
    layout->addSpacing(20);
    layout->addWidget(new QLabel(QStringLiteral("Longitude :"), bar));
    layout->addWidget(LabelCenterLon);
    // Takes up the spare width, so the labels stay together at the left.
    layout->addStretch();
    return bar;
}

// "Status", the date and the time; the panels keep themselves up to date.
void frmMain::buildStatusBar()
{
    auto* date = new QLabel(this);
    auto* time = new QLabel(this);
    // The stretch pushes the date and time to the right. As permanent widgets they also stay
    // visible while the status bar shows a temporary message, which covers the "Status" label.
    statusBar()->addWidget(new QLabel(QStringLiteral("Status"), this), 1);
    statusBar()->addPermanentWidget(date);
    statusBar()->addPermanentWidget(time);
    // Captures the label pointers by value, as the timer calls it long after this function has
    // returned.
    auto tick = [date, time] {
        // One reading serves both labels; two readings around midnight could pair one day's date
        // with the next day's time.
        const QDateTime now = QDateTime::currentDateTime();
        date->setText(QLocale().toString(now.date(), QLocale::ShortFormat));
        time->setText(QLocale().toString(now.time(), QLocale::ShortFormat));
    };
    // Fills the labels at once instead of leaving them empty for the first second.
    tick();
    // A child of the window, so the timer ends with it, as do the labels it writes to.
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, tick);
    timer->start(1000);
}

// Needs the marker commands and a model on the list: a view has no selection model until a model
// is set, and setting another model later would replace it and lose the connection made here.
// Buttons and menu items call the same commands. The m_files lambdas read the member at the click,
// while the others hold a reference to the marker commands object.
void frmMain::connectMarkerCommands()
{
    MarkerCommands& m = *m_markers;
    connect(CmdMarkerAdd, &QPushButton::clicked, this, [&m] { m.CmdMarkerAdd_Click(); });
    connect(CmdMarkerEdit, &QPushButton::clicked, this, [&m] { m.CmdMarkerEdit_Click(); });
    connect(CmdMarkerDelete, &QPushButton::clicked, this, [&m] { m.CmdMarkerDelete_Click(); });
    connect(CmdMarkerSelect, &QPushButton::clicked, this, [&m] { m.CmdMarkerSelect_Click(); });
    connect(CmdSaveList, &QPushButton::clicked, this, [this] { m_files->CmdSaveList_Click(); });
    connect(CmdLoadList, &QPushButton::clicked, this, [this] { m_files->CmdLoadList_Click(); });
    // Every change of the selection, by mouse or keyboard, sets the buttons.
    connect(ListMarkers->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [&m] { m.UpdateMarkerButtons(); });
    connect(ListMarkers, &QAbstractItemView::doubleClicked, this, [&m] { m.ListMarkers_DblClick(); });
}

} // namespace trailbook
