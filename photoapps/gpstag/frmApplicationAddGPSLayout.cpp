// The GPS tagging window's controls, its hosted waypoint control and their wiring.
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "photoapps/WidgetNames.h"
#include "photoapps/gpstag/MarkwellLink.h"
#include "photoapps/gpstag/frmApplicationAddGPS.h"
#include "photoapps/metapanel/PhotoPanel.h"

namespace photoapps::gpstag {

namespace {

// The parent owns the button, so a caller keeps a pointer only if it needs one later.
QPushButton* button(QWidget* parent, const QString& name, const QString& caption)
{
    return Named(new QPushButton(caption, parent), name);
}

} // namespace

// The order of the steps matters: the widgets are built first, because the control's signals and
// error text go to the status label and the stored values go into the boxes. The context is
// copied, but the store is held by reference and must outlive the window.
frmApplicationAddGPS::frmApplicationAddGPS(const photoset::PhotoSources& sources, const GpsWindowContext& context,
                                           platform::SettingsStore& store, QWidget* parent)
    : QMainWindow(parent)
    , m_store(store)
    , m_context(context)
{
    setObjectName(QStringLiteral("frmApplicationAddGPS"));
    // Closing deletes the window, so it has to be created with new, and a pointer kept by a caller
    // is invalid afterwards. closeEvent() runs before the deletion and can still read the boxes.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Lumora Add GPS Waypoints"));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    metapanel::PanelCaptions captions;
    captions.setFrame = QStringLiteral("Select Photos to add GPS Metadata");
    captions.sizePrefix = QStringLiteral("Image Size: ");
    captions.previewOption = true;
    captions.progressName = QStringLiteral("ProgressBar1");
    m_panel = new metapanel::PhotoPanel(sources, captions, central);
    layout->addWidget(m_panel, 1);
    auto* row = new QHBoxLayout;
    // The waypoint frame has the stretch factor, so it takes the spare width while the boxes stay
    // near their preferred size.
    row->addWidget(buildWaypointFrame(), 1);
    row->addWidget(buildBoxes());
    layout->addLayout(row);
    setCentralWidget(central);
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    // Leaving by the menu goes through close(), like the Exit button, so closeEvent() stores the
    // boxes in both cases.
    file->addAction(QStringLiteral("E&xit"), this, &QWidget::close)->setObjectName(QStringLiteral("mnuExit"));
    resize(980, 820);

    QString error;
    // A missing control is not fatal: waypoints can still be loaded from a file, picked and
    // written to photos.
    m_Markwell1 = MarkwellLink::create(context.programFolder, context.registryFile, &error);
    if (m_Markwell1) {
        // The label receives the status text directly. The link is a member and is destroyed
        // before the child widgets, so it cannot signal a label that is already deleted.
        connect(m_Markwell1.get(), &MarkwellLink::WaypointStatus, m_LabelWayPntStatus, &QLabel::setText);
        connect(m_Markwell1.get(), &MarkwellLink::WaypointsDownloaded, this,
                &frmApplicationAddGPS::WaypointsDownloaded);
    } else {
        m_LabelWayPntStatus->setText(QStringLiteral("The waypoint control is missing: %1").arg(error));
        m_CmdGetWayPts->setEnabled(false);
    }
    // m_boxes holds null pointers until buildBoxes() has run, so this cannot move above the layout
    // code.
    setBoxes(LoadAddGPSTagsSettings(m_store));
    m_panel->load(context.currentFile);
}

QWidget* frmApplicationAddGPS::buildWaypointFrame()
{
    // The window is just the first parent; placing the frame in the central widget's layout makes
    // it a child of that widget.
    auto* frame = new QGroupBox(QStringLiteral("Download Waypoints from GPS Unit"), this);
    frame->setObjectName(QStringLiteral("FrameGPS"));
    auto* layout = new QVBoxLayout(frame);
    m_CmdGetWayPts = button(frame, QStringLiteral("CmdGetWayPts"), QStringLiteral("Download Waypoints from GPS"));
    m_LabelWayPntStatus = new QLabel(QStringLiteral("Waiting to connect"), frame);
    m_LabelWayPntStatus->setObjectName(QStringLiteral("LabelWayPntStatus"));
    m_ListViewGPSWpts = new QTreeWidget(frame);
    m_ListViewGPSWpts->setObjectName(QStringLiteral("ListViewGPSWpts"));
    // The columns follow the order of WaypointRowTexts(), and cmdSelectedWaypointAdd_Click() reads
    // them by number. Moving a column means changing all three places.
    m_ListViewGPSWpts->setHeaderLabels({QStringLiteral("GPS Waypoints"), QStringLiteral("Latitude"),
                                        QStringLiteral("Longitude"), QStringLiteral("Elevation")});
    // The rows have no children, so the space for expand arrows is dropped.
    m_ListViewGPSWpts->setRootIsDecorated(false);
    auto* load = button(frame, QStringLiteral("cmdLoadWaypoints"), QStringLiteral("Load Waypoints"));
    auto* save = button(frame, QStringLiteral("cmdSaveWaypoints"), QStringLiteral("Save Waypoints"));
    auto* pick
        = button(frame, QStringLiteral("cmdSelectedWaypointAdd"), QStringLiteral("Add Waypoint to GPS Metadata"));
    auto* buttons = new QHBoxLayout;
    // These three buttons are not kept as members, since nothing outside this function uses them.
    // CmdGetWayPts is kept because the constructor may disable it.
    for (QPushButton* b : {load, save, pick})
        buttons->addWidget(b);
    layout->addWidget(m_CmdGetWayPts);
    layout->addWidget(m_LabelWayPntStatus);
    layout->addWidget(m_ListViewGPSWpts, 1);
    layout->addLayout(buttons);
    // clicked carries a checked flag that the handlers do not take; Qt drops the surplus argument.
    connect(m_CmdGetWayPts, &QPushButton::clicked, this, &frmApplicationAddGPS::CmdGetWayPts_Click);
    connect(load, &QPushButton::clicked, this, &frmApplicationAddGPS::cmdLoadWaypoints_Click);
    connect(save, &QPushButton::clicked, this, &frmApplicationAddGPS::cmdSaveWaypoints_Click);
    connect(pick, &QPushButton::clicked, this, &frmApplicationAddGPS::cmdSelectedWaypointAdd_Click);
    return frame;
}

QWidget* frmApplicationAddGPS::buildBoxes()
{
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    auto* frame = new QGroupBox(QStringLiteral("GPS Metadata to add..."), column);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* form = new QFormLayout(frame);
    // Both arrays are read by the index of m_boxes, so each needs five entries in the order of the
    // GpsBoxes members. Index 3, for example, is txtElevation here, in boxes() and in setBoxes().
    // Swapping two names alone would leave the values going to the old positions.
    const char* names[] = {"txtWaypoint", "txtLat", "txtLong", "txtElevation", "txtComment"};
    const char* labels[] = {"Waypoint", "Latitude ", "Longitude ", "Elevation ", "Comment"};
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        m_boxes[i] = new QLineEdit(frame);
        m_boxes[i]->setObjectName(QString::fromLatin1(names[i]));
        form->addRow(QString::fromLatin1(labels[i]), m_boxes[i]);
    }
    auto* write = new QGroupBox(QStringLiteral("Add GPS Waypoints to Photo Metadata"), column);
    write->setObjectName(QStringLiteral("fraTagEdit"));
    auto* buttons = new QHBoxLayout(write);
    auto* add = button(write, QStringLiteral("cmdAddTags"), QStringLiteral("&Add GPS Metadata"));
    auto* done = button(write, QStringLiteral("cmdDone"), QStringLiteral("&Exit"));
    buttons->addWidget(add);
    buttons->addWidget(done);
    layout->addWidget(frame);
    layout->addWidget(write);
    connect(add, &QPushButton::clicked, this, &frmApplicationAddGPS::cmdAddTags_Click);
    // Exit writes nothing to the photos; it stores the box texts through closeEvent(), and they
    // reach the photos only through the Add button.
    connect(done, &QPushButton::clicked, this, &QWidget::close);
    return column;
}

} // namespace photoapps::gpstag
