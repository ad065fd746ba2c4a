/*
 * Builds the capture/play window, restores its place and mode, and runs its live side: device
 * choice, preview or overlay, recording and the closing steps. The constructor makes the widgets
 * and connects both controls; Form_Load has to follow, as it reads the settings, connects the
 * first device and chooses live or movie mode. Recording and display calls go through m_session,
 * while picture sizes and video widgets are read straight from the controls. The Live Video check
 * box holds the mode that layout and save messages go by, so it must be set before chkLive_Click
 * or SizeToDisplay runs.
 */
#include "media/video/frmVideo.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include "media/capture/DriverSetup.h"
#include "media/common/NumberText.h"
#include "media/dialogs/CapInfoForm.h"
#include "media/dialogs/SaveOpt.h"
#include "media/video/VideoWindowLogic.h"
#include "platform/media/common/VideoSurface.h"
#include "platform/ui/WindowPlacement.h"

namespace media {

using namespace platform::media;

// Capture status and the movie's current frame, for checks that watch the window from outside.
Q_LOGGING_CATEGORY(lcVideo, "lumora.media.video", QtWarningMsg)

namespace {

// The least width the window opens with; Form_Load takes the strip's own hint instead when that is
// wider, so the strip fits.
constexpr int kDesignWidthTwips = 8100;
// Spare height that SizeToDisplay adds beyond the picture, the strip and the menu bar.
constexpr int kStripMarginPixels = 50;
// Stands in while a control reports no picture height; only the height is read, as the display
// keeps its width.
constexpr QSize kFallbackDisplay(320, 240);

QPushButton* button(const QString& caption, QWidget* parent)
{
    return new QPushButton(caption, parent);
}

} // namespace

// References such as movieFile are declared before m_session, so they are bound to its fields
// before it is constructed. Binding allows that, but nothing may read them until m_session is
// initialised. The two controls are moved into the session, so the body has to reach them through
// LEADCap1 and LEADVid1.
frmVideo::frmVideo(std::unique_ptr<CaptureControl> capture, std::unique_ptr<MovieControl> movie,
                   VideoWindowServices services, QWidget* parent)
    : QMainWindow(parent)
    , movieFile(m_session.movieFile)
    , gbLoaded(m_session.gbLoaded)
    , gVidComp(m_session.gVidComp)
    , gAudComp(m_session.gAudComp)
    , mpegOptions(m_session.mpegOptions)
    , m_session(std::move(capture), std::move(movie), MessageBoxReport(this), this)
    , m_services(std::move(services))
{
    setWindowTitle(QStringLiteral("Lumora Capture/Play Video"));
    buildControls();
    buildMenus();
    // Connected after buildControls, because the handlers write to Status, sldVideo and lblMode,
    // which exist only from then on.
    connect(&LEADCap1(), &CaptureControl::status, this, &frmVideo::Capture_Status);
    connect(&LEADVid1(), &MovieControl::frameChanged, this, [this](int frame) {
        qCDebug(lcVideo) << "frame:" << frame;
        const QSignalBlocker quiet(sldVideo);
        sldVideo->setValue(frame);
    });
    connect(&LEADVid1(), &MovieControl::playEnded, this, [this] { lblMode->setText(QStringLiteral("Stopped")); });
}

// A recording still running is finished by the capture control as it goes.
frmVideo::~frmVideo() = default;

void frmVideo::buildControls()
{
    m_displayArea = new QWidget(this);
    setCentralWidget(m_displayArea);
    // Both video widgets move into the display area, so their positions and the strip's share one
    // coordinate system, which layoutDisplay relies on.
    for (QWidget* display : {LEADVid1().videoWidget(), LEADCap1().videoWidget()})
        display->setParent(m_displayArea);
    m_frameView = new VideoSurface(m_displayArea);
    m_frameView->hide();

    fraVideo = new QWidget(m_displayArea);
    auto* strip = new QGridLayout(fraVideo);
    fraLive = buildLivePanel();
    fraPlay = buildPlayPanel();
    // Both panels fill the same grid cell, so one of them must be hidden; setMovieMode and
    // Form_Load see to that.
    strip->addWidget(fraLive, 0, 0, 3, 1);
    strip->addWidget(fraPlay, 0, 0, 3, 1);
    chkLive = new QCheckBox(QStringLiteral("Live Video"), fraVideo);
    cmdCaptureFrame = button(QStringLiteral("&Capture Frame"), fraVideo);
    cmdSaveFrame = button(QStringLiteral("&Save Frame"), fraVideo);
    strip->addWidget(chkLive, 0, 1);
    strip->addWidget(cmdCaptureFrame, 1, 1);
    strip->addWidget(cmdSaveFrame, 2, 1);
    // Gives the strip its real height now; layoutDisplay later changes its width and position but
    // keeps this height.
    fraVideo->adjustSize();
    connect(chkLive, &QCheckBox::clicked, this, &frmVideo::chkLive_Click);
    connect(cmdCaptureFrame, &QPushButton::clicked, this, &frmVideo::cmdCaptureFrame_Click);
    connect(cmdSaveFrame, &QPushButton::clicked, this, &frmVideo::cmdSaveFrame_Click);
}

QGroupBox* frmVideo::buildLivePanel()
{
    auto* panel = new QGroupBox(QStringLiteral("Video Capture Controls"), fraVideo);
    auto* grid = new QGridLayout(panel);
    Status = new QLineEdit(panel);
    cmdRecordVideo = button(QStringLiteral("&Record"), panel);
    cmdStopVideo = button(QStringLiteral("&Stop"), panel);
    DisplayOptions[0] = new QRadioButton(QStringLiteral("Preview"), panel);
    DisplayOptions[1] = new QRadioButton(QStringLiteral("Overlay"), panel);
    // Setting the button in code emits no clicked signal, so the control is not told here;
    // SetUpCapture makes the matching setDisplay(0) call.
    DisplayOptions[0]->setChecked(true);
    lblRecord = new QLabel(QStringLiteral("Stopped"), panel);
    auto* setup = new QGroupBox(QStringLiteral("Video Setup"), panel);
    auto* setupGrid = new QGridLayout(setup);
    DriverCombo = new QComboBox(setup);
    DriverCombo->setObjectName(QStringLiteral("DriverCombo"));
    SourceBtn = button(QStringLiteral("&Source"), setup);
    DisplayBtn = button(QStringLiteral("&Display"), setup);
    FormatBtn = button(QStringLiteral("&Format"), setup);
    cmdVideoSettings = button(QStringLiteral("&Settings..."), setup);
    setupGrid->addWidget(new QLabel(QStringLiteral("Video Device:"), setup), 0, 0);
    setupGrid->addWidget(DriverCombo, 0, 1, 1, 3);
    setupGrid->addWidget(SourceBtn, 1, 0);
    setupGrid->addWidget(DisplayBtn, 1, 1);
    setupGrid->addWidget(FormatBtn, 1, 2);
    setupGrid->addWidget(cmdVideoSettings, 1, 3);
    grid->addWidget(Status, 0, 0, 1, 3);
    grid->addWidget(cmdRecordVideo, 1, 0);
    grid->addWidget(cmdStopVideo, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Mode:"), panel), 2, 0);
    grid->addWidget(lblRecord, 2, 1);
    grid->addWidget(DisplayOptions[0], 1, 2);
    grid->addWidget(DisplayOptions[1], 2, 2);
    grid->addWidget(setup, 0, 3, 3, 1);
    connect(cmdRecordVideo, &QPushButton::clicked, this, &frmVideo::cmdRecordVideo_Click);
    connect(cmdStopVideo, &QPushButton::clicked, this, &frmVideo::cmdStopVideo_Click);
    // activated comes only from a choice by the user, so filling or setting the list in code does
    // not switch devices.
    connect(DriverCombo, &QComboBox::activated, this, &frmVideo::DriverCombo_Click);
    connect(SourceBtn, &QPushButton::clicked, this, [this] { driverDialog(kSourceDialog); });
    connect(DisplayBtn, &QPushButton::clicked, this, [this] { driverDialog(kDisplayDialog); });
    connect(FormatBtn, &QPushButton::clicked, this, [this] { driverDialog(kFormatDialog); });
    connect(cmdVideoSettings, &QPushButton::clicked, this, &frmVideo::cmdVideoSettings_Click);
    // The index is captured by value and is also the option setDisplay takes: 0 for preview, 1 for
    // overlay.
    for (int i = 0; i < 2; ++i)
        connect(DisplayOptions[i], &QRadioButton::clicked, this, [this, i] { DisplayOptions_Click(i); });
    return panel;
}

// The order matters: the capture file is settled before SetUpCapture needs it, then live or movie
// mode is chosen, and SizeToDisplay comes last because it needs the picture's natural size and the
// state of the check box.
void frmVideo::Form_Load()
{
    const VideoSettings settings = m_services.settings ? LoadVideoSettings(*m_services.settings) : VideoSettings{};
    move(settings.leftTwips / platform::kTwipsPerPixel, settings.topTwips / platform::kTwipsPerPixel);
    resize(std::max(kDesignWidthTwips / platform::kTwipsPerPixel, fraVideo->sizeHint().width()), height());
    m_session.tempVideoFile
        = settings.tempVideoFile.isEmpty() ? CaptureFilePath(QStringLiteral("Capture.avi")) : settings.tempVideoFile;
    cboSpeed->setCurrentIndex(kNormalSpeed);
    m_session.normalSpeed();
    gbLoaded = false;
    SetUpCapture();
    cmdSaveFrame->setEnabled(false);
    m_frameView->hide();
    movieFile = m_services.currentFile;
    const StartChoice start = ChooseStart(movieFile);
    if (start.live) {
        movieFile.clear();
        chkLive->setChecked(true);
        // setChecked emits no clicked signal, so the handler is called by hand.
        chkLive_Click();
    } else {
        enableSaveAs(!start.mpeg);
        loadMovie(movieFile, true);
        chkLive->setChecked(false);
    }
    showOnly(chkLive->isChecked() ? LEADCap1().videoWidget() : LEADVid1().videoWidget());
    fraLive->setVisible(chkLive->isChecked());
    fraPlay->setVisible(!chkLive->isChecked());
    // Nothing has been grabbed yet, so these commands wait; enableFrameCommands turns the same
    // five on after a grab.
    for (const char* name : {"mnuBrightness", "mnuContrast", "mnuSaveFrameAs", "mnuPrintFrame", "mnuResize"})
        actionNamed(QLatin1String(name))->setEnabled(false);
    SizeToDisplay();
}

void frmVideo::SetUpCapture()
{
    m_session.setUpCaptureFile();
    if (!ConnectFirstDriver(LEADCap1(), DriverCombo))
        return; // the first device cannot be used: the rest of the set-up is skipped
    m_session.setDisplay(0);
    EnableButtons();
    currentDriver = 0;
}

void frmVideo::EnableButtons()
{
    EnableDriverButtons(LEADCap1(), driverControls());
}

DriverControls frmVideo::driverControls() const
{
    // Filled by position, so the order here must stay that of the DriverControls fields.
    return {DriverCombo, FormatBtn, SourceBtn, DisplayBtn, DisplayOptions[1]};
}

// Answers by mode, not by what is visible: while a grabbed frame is on show, this still returns
// the hidden video widget, whose geometry the frame view copies.
QWidget* frmVideo::activeDisplay()
{
    return chkLive->isChecked() ? LEADCap1().videoWidget() : LEADVid1().videoWidget();
}

// At most one of the three pictures shows.
void frmVideo::showOnly(QWidget* display)
{
    for (QWidget* w : {LEADVid1().videoWidget(), LEADCap1().videoWidget(), static_cast<QWidget*>(m_frameView)})
        w->setVisible(w == display);
}

// Fits the window's height to the picture and leaves its width alone. With no picture and a strip
// 150 pixels high, the height becomes 240 + 150 + 50 = 440 plus the menu bar.
void frmVideo::SizeToDisplay()
{
    QWidget* display = activeDisplay();
    const QSize natural = chkLive->isChecked() ? QSize(LEADCap1().naturalWidth(), LEADCap1().naturalHeight())
                                               : QSize(LEADVid1().naturalWidth(), LEADVid1().naturalHeight());
    const int displayHeight = natural.height() > 0 ? natural.height() : kFallbackDisplay.height();
    display->resize(display->width(), displayHeight);
    m_frameView->setGeometry(display->geometry());
    const int chrome = menuBar()->sizeHint().height();
    resize(width(), displayHeight + fraVideo->height() + kStripMarginPixels + chrome);
    // resize sends no event when the size stays the same, and a window not yet shown gets it
    // later, so the layout is done here as well.
    layoutDisplay();
}

void frmVideo::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    layoutDisplay();
}

void frmVideo::layoutDisplay()
{
    // The strip is pinned to the bottom first, because its top edge is the height DisplayRect has
    // for the picture.
    fraVideo->setGeometry(0, m_displayArea->height() - fraVideo->height(), m_displayArea->width(), fraVideo->height());
    QWidget* display = activeDisplay();
    const std::optional<QRect> place = chkLive->isChecked()
        ? DisplayRect(fraVideo->y(), LEADCap1().naturalWidth(), LEADCap1().naturalHeight())
        : DisplayRect(fraVideo->y(), LEADVid1().naturalWidth(), LEADVid1().naturalHeight());
    // Without a rectangle the display stays where it was.
    if (place)
        display->setGeometry(*place);
    m_frameView->setGeometry(display->geometry());
}

// The check box must already hold the new state: a user's click sets it, and callers in code set
// it first. Changing sides takes a grabbed still off the screen, so the button gets its first
// caption back, and the two sources can differ in size, hence the resize at the end.
void frmVideo::chkLive_Click()
{
    m_frameView->hide();
    cmdSaveFrame->setEnabled(false);
    cmdCaptureFrame->setText(QStringLiteral("&Capture Frame"));
    setMovieMode(chkLive->isChecked());
    SizeToDisplay();
}

// Despite the method's name, `live` true means the capture side. The movie's file type decides
// about Save As only on the movie side.
void frmVideo::setMovieMode(bool live)
{
    showOnly(live ? LEADCap1().videoWidget() : LEADVid1().videoWidget());
    fraLive->setVisible(live);
    fraPlay->setVisible(!live);
    enableSaveAs(live || SaveAsOffered(movieFile));
}

void frmVideo::DriverCombo_Click()
{
    // ChangeDriver hands back the device number to keep, which is the starting point of the next
    // change.
    currentDriver = ChangeDriver(LEADCap1(), currentDriver, driverControls());
}

void frmVideo::driverDialog(int dialog)
{
    m_session.showDeviceDialog(dialog, this);
    // A new format can change the picture's size; after the other two dialogs the window is left
    // as it is.
    if (dialog == kFormatDialog)
        SizeToDisplay();
}

void frmVideo::DisplayOptions_Click(int index)
{
    if (DisplayOptions[index]->isChecked())
        m_session.setDisplay(index);
}

void frmVideo::cmdRecordVideo_Click()
{
    if (m_session.saving()) { // the recording could write the file the save reads or writes
        MessageBoxReport(this)(SaveRunningText());
        return;
    }
    lblRecord->setText(QStringLiteral("Recording"));
    m_session.record();
}

void frmVideo::cmdStopVideo_Click()
{
    lblRecord->setText(QStringLiteral("Stopped"));
    // A refused stop leaves no finished recording to describe, so the information dialog is
    // skipped.
    if (!m_session.stopRecording())
        return;
    CapInfoForm info(this);
    info.Form_Load(LEADCap1());
    m_services.showModal(info);
}

void frmVideo::cmdVideoSettings_Click()
{
    // The dialog gets the address of the session's capture file, so that value needs no copying
    // back; the compressors do, and are taken over however the dialog closed.
    SaveOpt settings(
        {&LEADCap1(), &LEADVid1(), &m_session.tempVideoFile, m_services.settings, m_services.currentFolder}, this);
    settings.Form_Load();
    m_services.showModal(settings);
    gVidComp = settings.gVidComp;
    gAudComp = settings.gAudComp;
}

// showSaveState writes save progress to the same line in live mode, so whichever text comes last
// shows.
void frmVideo::Capture_Status(const QString& text)
{
    // Status texts arrive as queued events already: no nested event loop here.
    qCDebug(lcVideo).noquote() << "status:" << text;
    Status->setText(text);
}

// Stores the place in twips, the reverse of Form_Load's division. The values go in by position:
// top, then left, then the capture file.
void frmVideo::SaveVideoSettings()
{
    if (!m_services.settings)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The qualified name reaches the free function; inside the class the plain name would find
    // this method.
    media::SaveVideoSettings(*m_services.settings,
                             {y() * platform::kTwipsPerPixel, x() * platform::kTwipsPerPixel, m_session.tempVideoFile});
    QGuiApplication::restoreOverrideCursor();
}

void frmVideo::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && m_session.saving()) {
        stopSaving();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// A cancelled save does not call its done callback, so the window is put back here. The cancel
// comes first because showSaving asks saving() before it offers Save As again.
void frmVideo::stopSaving()
{
    if (!m_session.saving())
        return;
    m_session.cancelSave();
    showSaving(false);
}

// A running save is stopped before finish, since both work on the movie. The close itself is
// accepted in every case.
void frmVideo::closeEvent(QCloseEvent* event)
{
    stopSaving();
    SaveVideoSettings();
    m_session.finish();
    event->accept();
}

} // namespace media
