/*
 * Builds and runs the window that captures single frames and movies. The constructor lays out
 * three tab pages beside the control's live picture, which stays hidden at first, and Form_Load
 * then brings the window to life in steps, stopping early when there is no picture to load or no
 * device to connect. Button handlers pass their work to the capture session, the shared driver
 * functions or the image view. The view holds the current image: Form_Load loads it, a captured
 * frame replaces it, and saving writes it out.
 */
#include "media/capture/frmVideoCapture.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "files/FileTypes.h"
#include "media/capture/DriverSetup.h"
#include "media/common/FrameSaving.h"
#include "media/common/NumberText.h"
#include "media/dialogs/VideoSettingsLogic.h"
#include "platform/imaging/ImageView.h"
#include "platform/imaging/dialogs/ImageDialogs.h"
#include "platform/media/common/Guarded.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/WindowPlacement.h"

namespace media {

using namespace platform::media;

namespace {

// Width and height of the live picture, converted to pixels where it is used.
constexpr int kPictureTwips = 2895;

QPushButton* button(const QString& caption, QWidget* parent)
{
    return new QPushButton(caption, parent);
}

} // namespace

frmVideoCapture::frmVideoCapture(std::unique_ptr<CaptureControl> capture, VideoCaptureServices services,
                                 QWidget* parent)
    : QMainWindow(parent)
    , m_session(std::move(capture), MessageBoxReport(this))
    , m_services(std::move(services))
{
    setWindowTitle(QStringLiteral("Video Capture"));
    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    SSTab1 = new QTabWidget(central);
    SSTab1->addTab(framePage(), QStringLiteral("Capture Frame"));
    SSTab1->addTab(moviePage(), QStringLiteral("Capture Movie"));
    SSTab1->addTab(setupPage(), QStringLiteral("Video Setup"));
    // The window opens on the "Capture Movie" page, which has index 1 in the order of the addTab
    // calls above.
    SSTab1->setCurrentIndex(1);
    row->addWidget(SSTab1, 1);
    QWidget* picture = m_session.control().videoWidget();
    // The control supplies the widget it draws into, and the window only places it in its own
    // layout. It stays hidden until Form_Load has loaded a picture.
    picture->setParent(central);
    picture->setFixedSize(kPictureTwips / platform::kTwipsPerPixel, kPictureTwips / platform::kTwipsPerPixel);
    picture->hide();
    row->addWidget(picture, 0, Qt::AlignTop);
    setCentralWidget(central);
}

// The capture control finishes a running recording as it goes with the window.
frmVideoCapture::~frmVideoCapture() = default;

QWidget* frmVideoCapture::framePage()
{
    // Created without a parent, because addTab in the constructor hands the page to the tab
    // widget.
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    LEAD1 = new platform::imaging::ImageView(page);
    cmdCaptureFrame = button(QStringLiteral("&Capture Frame"), page);
    cmdSaveFrame = button(QStringLiteral("&Save Frame"), page);
    optImageSize[0] = new QRadioButton(QStringLiteral("Fit Image to Window"), page);
    optImageSize[1] = new QRadioButton(QStringLiteral("Show Image Full Size"), page);
    grid->addWidget(LEAD1, 0, 0, 1, 4);
    grid->addWidget(cmdCaptureFrame, 1, 0);
    grid->addWidget(cmdSaveFrame, 1, 1);
    grid->addWidget(optImageSize[0], 1, 2);
    grid->addWidget(optImageSize[1], 1, 3);
    connect(cmdCaptureFrame, &QPushButton::clicked, this, &frmVideoCapture::cmdCaptureFrame_Click);
    connect(cmdSaveFrame, &QPushButton::clicked, this, &frmVideoCapture::cmdSaveFrame_Click);
    // Both options share one handler, which reads the checked state instead of being told which
    // one was clicked.
    for (QRadioButton* option : optImageSize)
        connect(option, &QRadioButton::clicked, this, &frmVideoCapture::optImageSize_Click);
    return page;
}

QWidget* frmVideoCapture::moviePage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(captureFileGroup(page));
    layout->addWidget(captureOptionsGroup(page));
    cmdRecord = button(QStringLiteral("Record"), page);
    cmdStop = button(QStringLiteral("Stop"), page);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdRecord);
    buttons->addWidget(cmdStop);
    layout->addLayout(buttons);
    connect(cmdRecord, &QPushButton::clicked, this, &frmVideoCapture::cmdRecord_Click);
    connect(cmdStop, &QPushButton::clicked, this, &frmVideoCapture::cmdStop_Click);
    return page;
}

QWidget* frmVideoCapture::captureFileGroup(QWidget* page)
{
    auto* file = new QGroupBox(QStringLiteral("Capture File"), page);
    auto* fileGrid = new QGridLayout(file);
    CapFile = new QLabel(file);
    Command1 = button(QStringLiteral("..."), file);
    WorkFileSize = new QLineEdit(file);
    fileGrid->addWidget(new QLabel(QStringLiteral("Filename:"), file), 0, 0);
    fileGrid->addWidget(CapFile, 1, 0);
    fileGrid->addWidget(Command1, 1, 1);
    fileGrid->addWidget(new QLabel(QStringLiteral("File Size:"), file), 2, 0);
    fileGrid->addWidget(WorkFileSize, 2, 1);
    connect(Command1, &QPushButton::clicked, this, &frmVideoCapture::Command1_Click);
    return file;
}

// The time limit, sound and audio format here only show what the window was given.
QWidget* frmVideoCapture::captureOptionsGroup(QWidget* page)
{
    auto* options = new QGroupBox(QStringLiteral("Capture Options"), page);
    auto* grid = new QGridLayout(options);
    FramesPS = new QLineEdit(QStringLiteral("0"), options);
    TimeCheck = new QCheckBox(QStringLiteral("Time Limit"), options);
    TimeLimit = new QLineEdit(QStringLiteral("0"), options);
    TimeLimit->setEnabled(false);
    CaptureAudio = new QCheckBox(QStringLiteral("Capture Audio"), options);
    CaptureAudio->setChecked(true);
    AudioFormat = new QComboBox(options);
    for (const char* entry : kWaveFormatEntries)
        AudioFormat->addItem(QLatin1String(entry));
    DisplayOptions[0] = new QRadioButton(QStringLiteral("Preview"), options);
    DisplayOptions[1] = new QRadioButton(QStringLiteral("Overlay"), options);
    // Matches the setDisplay(0) call in Form_Load. Checking a button in code does not emit
    // clicked, so nothing is sent to the control here.
    DisplayOptions[0]->setChecked(true);
    grid->addWidget(new QLabel(QStringLiteral("Frames Per Sec"), options), 0, 0);
    grid->addWidget(FramesPS, 0, 1);
    grid->addWidget(TimeCheck, 1, 0);
    grid->addWidget(TimeLimit, 1, 1);
    grid->addWidget(CaptureAudio, 2, 0);
    grid->addWidget(AudioFormat, 2, 1);
    grid->addWidget(DisplayOptions[0], 3, 0);
    grid->addWidget(DisplayOptions[1], 3, 1);
    // The position in the array is the option number setDisplay expects: 0 for preview, 1 for
    // overlay. Keep the order of the two buttons.
    for (int i = 0; i < 2; ++i)
        connect(DisplayOptions[i], &QRadioButton::clicked, this, [this, i] { m_session.setDisplay(i); });
    return options;
}

QWidget* frmVideoCapture::setupPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    DriverCombo = new QComboBox(page);
    layout->addWidget(new QLabel(QStringLiteral("Capture Drivers:"), page));
    layout->addWidget(DriverCombo);
    auto* dialogs = new QGroupBox(QStringLiteral("Dialogs"), page);
    auto* row = new QHBoxLayout(dialogs);
    FormatBtn = button(QStringLiteral("&Format"), dialogs);
    DisplayBtn = button(QStringLiteral("&Display"), dialogs);
    SourceBtn = button(QStringLiteral("&Source"), dialogs);
    // Each button is paired with the dialog it opens, so one loop both places and connects them.
    // The dialog number is captured by value and stays valid after the loop.
    for (auto [b, dialog] :
         {std::pair{FormatBtn, kFormatDialog}, {SourceBtn, kSourceDialog}, {DisplayBtn, kDisplayDialog}}) {
        row->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, dialog] { m_session.showDialog(dialog, this); });
    }
    layout->addWidget(dialogs);
    layout->addStretch();
    connect(DriverCombo, &QComboBox::activated, this, &frmVideoCapture::DriverCombo_Click);
    return page;
}

void frmVideoCapture::Form_Load()
{
    // The stored place is restored first, so it applies even when loading stops at one of the
    // returns below.
    LoadCaptureSettings();
    optImageSize[0]->setChecked(true);
    // Set directly, since setChecked does not emit clicked and so does not run optImageSize_Click.
    LEAD1->setPaintSizeMode(platform::imaging::ImageView::Fit);
    // Without a picture to show the window opens as far as that: no live picture.
    if (m_services.currentFile.isEmpty() || !LEAD1->image().load(m_services.currentFile))
        return;
    // The pixels were changed behind the view's back through image(), so the view has to be told.
    LEAD1->imageChanged();
    CaptureControl& capture = m_session.control();
    capture.videoWidget()->show();
    CapFile->setText(capture.captureFile());
    // A false result means the first device could not be connected, and the rest of the set-up is
    // skipped. With no devices at all the result is true, and the steps below still run with the
    // driver list disabled.
    if (!ConnectFirstDriver(capture, DriverCombo))
        return;
    m_session.setDisplay(0);
    FramesPS->setText(LocaleNumber(capture.frameRate()));
    // Capabilities are asked for only now, because they describe the device that
    // ConnectFirstDriver has just connected.
    EnableButtons();
    WorkFileSize->setText(QString::number(capture.captureFileSize()));
    // ConnectFirstDriver selected entry 0. ChangeDriver compares the user's choice with this
    // number to tell whether there is anything to connect.
    currentDriver = 0;
}

void frmVideoCapture::EnableButtons()
{
    EnableDriverButtons(m_session.control(), driverControls());
}

DriverControls frmVideoCapture::driverControls() const
{
    // The values follow the member order of DriverControls: drivers, format, source, display,
    // overlay. The three buttons have the same type, so swapping two of them would still compile
    // but enable the wrong ones.
    return {DriverCombo, FormatBtn, SourceBtn, DisplayBtn, DisplayOptions[1]};
}

void frmVideoCapture::LoadCaptureSettings()
{
    // Settings are optional: without a store the window keeps the place it has, and
    // SaveCaptureSettings writes nothing.
    if (!m_services.settings)
        return;
    const QRect placed = VideoCaptureSession::storedPlace(*m_services.settings, m_services.screen);
    move(placed.topLeft());
    resize(placed.size());
}

void frmVideoCapture::SaveCaptureSettings()
{
    if (!m_services.settings)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // pos() and size() are the counterparts of the move() and resize() calls in
    // LoadCaptureSettings. Using geometry() here would leave out the window frame and shift the
    // window a little each time it is reopened.
    VideoCaptureSession::storePlace(*m_services.settings, QRect(pos(), size()));
    // Override cursors are stacked, so each one that is set must be restored exactly once.
    QGuiApplication::restoreOverrideCursor();
}

void frmVideoCapture::DriverCombo_Click()
{
    // The returned number is kept for the next comparison. It stays the same when the user picks
    // the current driver again.
    currentDriver = ChangeDriver(m_session.control(), currentDriver, driverControls());
}

void frmVideoCapture::cmdRecord_Click()
{
    m_session.record();
}

void frmVideoCapture::cmdStop_Click()
{
    m_session.stop();
}

void frmVideoCapture::Command1_Click()
{
    const QString chosen = platform::fileDialogs().saveFileName(this, QString(), CapFile->text(), QString());
    // An empty name means the user cancelled. The label takes the name the control reports back,
    // not the one typed, so it shows the file that will really be written.
    if (!chosen.isEmpty())
        CapFile->setText(m_session.chooseCaptureFile(chosen));
}

void frmVideoCapture::optImageSize_Click()
{
    LEAD1->setPaintSizeMode(optImageSize[0]->isChecked() ? platform::imaging::ImageView::Fit
                                                         : platform::imaging::ImageView::Normal);
}

void frmVideoCapture::cmdCaptureFrame_Click()
{
    const QImage still = m_session.snapshot();
    // Without a frame from the device the picture shown before is left untouched.
    if (still.isNull())
        return;
    LEAD1->image().setPixels(still);
    LEAD1->image().clearComments(); // the frame carries nothing of the picture shown before
    LEAD1->imageChanged();
}

// Proposes a frame name beside the current picture, never the picture itself.
void frmVideoCapture::cmdSaveFrame_Click()
{
    platform::imaging::SaveImageRequest request;
    request.title = QStringLiteral("Save File");
    request.filter = QStringLiteral("All Files (*.*)");
    const QFileInfo current(m_services.currentFile);
    request.folder = current.absolutePath();
    // For a current picture "/pics/cat.png" the folder is "/pics" and the proposed name
    // "/pics/Capture_frame.jpg".
    request.fileName = current.dir().filePath(QStringLiteral("Capture_frame.jpg"));
    // The image dialogs are used without a test, so whoever opens the window must supply them,
    // unlike the settings.
    const std::optional<platform::imaging::SaveImageChoice> choice = m_services.imageDialogs->saveImage(this, request);
    if (!choice || choice->fileName.isEmpty())
        return;
    // Name and page choice are noted before saving, so they record the last choice made even if
    // the save then fails.
    lastFrameFile = choice->fileName;
    lastMultipage = choice->multiPage;
    if (SaveFrameAs(this, LEAD1->image(), *choice) == FrameSave::Failed) // this window reports none
        qCDebug(lcMedia) << "the frame was not saved:" << LEAD1->image().lastError();
}

void frmVideoCapture::closeEvent(QCloseEvent* event)
{
    // The place is stored while the window still has its final position and size. The recording is
    // finished next, and the close is accepted whatever the outcome, so a failing device cannot
    // keep the window open.
    SaveCaptureSettings();
    m_session.finish();
    event->accept();
}

} // namespace media
