/*
 * A capture dialog that turns clicks into calls on its CaptureSession and follows the capture
 * control's signals to show whether a recording is running. The constructor builds the widgets and
 * connects the signals, and Form_Load must be called afterwards to choose devices and fill the
 * lists. Starting and stopping go out through the session, but the window changes its look only
 * when started, ended or aborted comes back. Which buttons are enabled is derived from the
 * session's answers, so it is worked out again after a device change and after a recording.
 */
#include "media/capture/frmVideoCaptureII.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include "media/capture/CaptureWindowLogic.h"
#include "media/capture/frmChangeDevice.h"
#include "media/common/NumberText.h"
#include "platform/ui/WindowPlacement.h"

namespace media {

using namespace platform::media;

namespace {

// Held in twips and divided by kTwipsPerPixel when the picture is sized; at 15 twips to the pixel
// it would be 329 by 249 pixels.
constexpr QSize kPictureTwips(4935, 3735);

QPushButton* button(const QString& caption, QWidget* parent)
{
    return new QPushButton(caption, parent);
}

} // namespace

// The session must exist before buildControls runs, because the picture widget comes from its
// control. The signals are connected last, so a handler can't run while the widget pointers are
// still null.
frmVideoCaptureII::frmVideoCaptureII(std::unique_ptr<CaptureControl> control, ShowModal showModal, QWidget* parent)
    : QDialog(parent)
    , m_session(std::move(control), MessageBoxReport(this))
    , m_showModal(std::move(showModal))
{
    setWindowTitle(CaptureWindowCaption());
    buildControls();
    CaptureControl* events = &m_session.control();
    connect(events, &CaptureControl::started, this, &frmVideoCaptureII::ltmmCapture_Started);
    connect(events, &CaptureControl::ended, this, &frmVideoCaptureII::ltmmCapture_Ended);
    connect(events, &CaptureControl::aborted, this, &frmVideoCaptureII::ltmmCapture_Aborted);
    connect(events, &CaptureControl::progress, this, &frmVideoCaptureII::ltmmCapture_Progress);
}

// The control finishes a running recording when it goes with the window.
frmVideoCaptureII::~frmVideoCaptureII() = default;

void frmVideoCaptureII::buildControls()
{
    auto* grid = new QGridLayout(this);
    QWidget* picture = m_session.control().videoWidget();
    // The picture becomes a child of the dialog so that the grid can place it. Child widgets are
    // deleted in the base class destructor, after m_session has already gone.
    picture->setParent(this);
    picture->setFixedSize(kPictureTwips / platform::kTwipsPerPixel);
    // The picture spans rows 0 to 2 beside the three group boxes; row 3 holds the button row on
    // the left and the filters on the right.
    grid->addWidget(picture, 0, 0, 3, 1);
    grid->addWidget(deviceFrame(), 0, 1);
    grid->addWidget(compressorFrame(), 1, 1);
    grid->addWidget(recordingFrame(), 2, 1);

    auto* filters = new QGroupBox(QStringLiteral("Processing Filters"), this);
    auto* filterRow = new QHBoxLayout(filters);
    cmdAudioProcessors = button(QStringLiteral("&Audio..."), filters);
    cmdVideoProcessors = button(QStringLiteral("&Video..."), filters);
    filterRow->addWidget(cmdAudioProcessors);
    filterRow->addWidget(cmdVideoProcessors);
    grid->addWidget(filters, 3, 1);
    // The clicked signal carries a checked flag, not a page, so a lambda supplies the page
    // constant.
    connect(cmdAudioProcessors, &QPushButton::clicked, this, [this] { showControlDialog(kAudioProcessorsPage); });
    connect(cmdVideoProcessors, &QPushButton::clicked, this, [this] { showControlDialog(kVideoProcessorsPage); });

    auto* bottom = new QHBoxLayout;
    cmdRecord = new QToolButton(this);
    cmdRecord->setToolTip(QStringLiteral("Start / Stop Recording"));
    cmdRecord->setIconSize(QSize(32, 32));
    cmdRecord->setIcon(style()->standardIcon(QStyle::SP_DialogYesButton));
    cmdSnapshot = new QToolButton(this);
    cmdSnapshot->setToolTip(QStringLiteral("Copy Image To Clipboard"));
    cmdSnapshot->setIconSize(QSize(32, 32));
    cmdSnapshot->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    lblElapsed = new QLabel(QStringLiteral("Elapsed:"), this);
    cmdExit = button(QStringLiteral("E&xit"), this);
    for (QWidget* w :
         {static_cast<QWidget*>(cmdRecord), static_cast<QWidget*>(cmdSnapshot), static_cast<QWidget*>(lblElapsed)})
        bottom->addWidget(w);
    bottom->addStretch();
    bottom->addWidget(cmdExit);
    grid->addLayout(bottom, 3, 0);
    // The dialog keeps to the layout's size hint and can't be resized by the user, which suits a
    // picture of fixed size.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    connect(cmdRecord, &QToolButton::clicked, this, &frmVideoCaptureII::cmdRecord_Click);
    connect(cmdSnapshot, &QToolButton::clicked, this, &frmVideoCaptureII::cmdSnapshot_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::close);
}

QWidget* frmVideoCaptureII::deviceFrame()
{
    auto* frame = new QGroupBox(QStringLiteral("Capture Device"), this);
    auto* form = new QFormLayout(frame);
    cmbRecord = new QComboBox(frame);
    // The mode travels as item data, so chosenMode doesn't depend on the order or wording of the
    // entries.
    for (const RecordKind& kind : kRecordKinds)
        cmbRecord->addItem(QLatin1String(kind.entry), kind.mode);
    lblVideoDeviceName = new QLabel(frame);
    lblAudioDeviceName = new QLabel(frame);
    cmdChangeDevice = button(QStringLiteral("Change &Device..."), frame);
    form->addRow(QStringLiteral("Re&cord"), cmbRecord);
    form->addRow(QStringLiteral("Video device:"), lblVideoDeviceName);
    form->addRow(QStringLiteral("Audio device:"), lblAudioDeviceName);
    form->addRow(cmdChangeDevice);
    // The activated signal comes only from a user's choice, not from setCurrentIndex, so filling
    // or resetting the list in code doesn't run the handler.
    connect(cmbRecord, &QComboBox::activated, this, &frmVideoCaptureII::cmbRecord_Click);
    connect(cmdChangeDevice, &QPushButton::clicked, this, &frmVideoCaptureII::cmdChangeDevice_Click);
    return frame;
}

QWidget* frmVideoCaptureII::compressorFrame()
{
    auto* frame = new QGroupBox(QStringLiteral("Audio/Video Properties"), this);
    auto* grid = new QGridLayout(frame);
    cmbVideoCompressor = new QComboBox(frame);
    cmbAudioCompressor = new QComboBox(frame);
    cmdVideoCompressorProps = button(QStringLiteral("&Properties..."), frame);
    cmdAudioCompressorProps = button(QStringLiteral("&Properties..."), frame);
    // Each caption's mnemonic goes to its list; without a buddy its '&' would show.
    auto* videoCaption = new QLabel(QStringLiteral("&Video Compressor:"), frame);
    videoCaption->setBuddy(cmbVideoCompressor);
    auto* audioCaption = new QLabel(QStringLiteral("&Audio Compressor:"), frame);
    audioCaption->setBuddy(cmbAudioCompressor);
    grid->addWidget(videoCaption, 0, 0);
    grid->addWidget(cmbVideoCompressor, 1, 0);
    grid->addWidget(cmdVideoCompressorProps, 1, 1);
    grid->addWidget(audioCaption, 2, 0);
    grid->addWidget(cmbAudioCompressor, 3, 0);
    grid->addWidget(cmdAudioCompressorProps, 3, 1);
    connect(cmbVideoCompressor, &QComboBox::activated, this, &frmVideoCaptureII::cmbVideoCompressor_Click);
    connect(cmbAudioCompressor, &QComboBox::activated, this, &frmVideoCaptureII::cmbAudioCompressor_Click);
    connect(cmdVideoCompressorProps, &QPushButton::clicked, this, [this] { showControlDialog(kVideoCompressorPage); });
    connect(cmdAudioCompressorProps, &QPushButton::clicked, this, [this] { showControlDialog(kAudioCompressorPage); });
    return frame;
}

QWidget* frmVideoCaptureII::recordingFrame()
{
    auto* frame = new QGroupBox(QStringLiteral("Recording"), this);
    auto* grid = new QGridLayout(frame);
    chkTimeLimit = new QCheckBox(QStringLiteral("Record &time limit:"), frame);
    // The third, partly checked state counts as a limit too, since cmdRecord_Click tests only for
    // not unchecked.
    chkTimeLimit->setTristate(true);
    txtTimeLimit = new QLineEdit(QStringLiteral("0"), frame);
    // Without this filter the dialog would not see the box lose focus, and txtTimeLimit_Validate
    // would not run on leaving it.
    txtTimeLimit->installEventFilter(this);
    udTimeLimit = new QScrollBar(Qt::Vertical, frame);
    // 32767 is the largest number ToInt16 accepts, so whatever the bar writes into the box passes
    // the check made on leaving it.
    udTimeLimit->setRange(0, 32767);
    udTimeLimit->setInvertedControls(true);
    Text1 = new QLineEdit(CaptureFilePath(QStringLiteral("capture.avi")), frame);
    grid->addWidget(chkTimeLimit, 0, 0);
    grid->addWidget(txtTimeLimit, 0, 1);
    grid->addWidget(udTimeLimit, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("seconds"), frame), 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Output File:"), frame), 1, 0);
    grid->addWidget(Text1, 1, 1, 1, 3);
    connect(udTimeLimit, &QScrollBar::valueChanged, this,
            [this](int value) { txtTimeLimit->setText(QString::number(value)); });
    return frame;
}

// Call once the window is built. The devices are chosen before the labels and compressor lists are
// filled, because those show what the session then holds.
void frmVideoCaptureII::Form_Load()
{
    cmbRecord->setCurrentIndex(0);
    // Setting the index in code emits no activated signal, so the handler is called by hand.
    cmbRecord_Click();
    m_session.chooseFirstDevices();
    refreshDevices();
    fillCompressors(cmbAudioCompressor, m_session.audioCompressorEntries(), m_session.audioCompressorEntry());
    cmdAudioCompressorProps->setEnabled(m_session.hasPage(kAudioCompressorPage));
    fillCompressors(cmbVideoCompressor, m_session.videoCompressorEntries(), m_session.videoCompressorEntry());
    cmdVideoCompressorProps->setEnabled(m_session.hasPage(kVideoCompressorPage));
    lblElapsed->setText(ElapsedText(0));
}

// The index is set last because adding items to an empty combo box selects the first one by
// itself. An index of -1 leaves nothing selected. No choice is sent back to the session, as only
// user picks are connected.
void frmVideoCaptureII::fillCompressors(QComboBox* list, const QStringList& entries, int chosen)
{
    list->clear();
    list->addItems(entries);
    list->setCurrentIndex(chosen);
}

// With no entry selected the data is an invalid QVariant, and the result is 0.
int frmVideoCaptureII::chosenMode() const
{
    return cmbRecord->currentData().toInt();
}

// Device names and what can be recorded with them.
void frmVideoCaptureII::refreshDevices()
{
    lblVideoDeviceName->setText(m_session.videoDeviceName());
    lblAudioDeviceName->setText(m_session.audioDeviceName());
    cmdRecord->setEnabled(m_session.canRecord(chosenMode()));
    cmdSnapshot->setEnabled(m_session.canSnapshot());
}

void frmVideoCaptureII::cmbRecord_Click()
{
    cmdRecord->setEnabled(m_session.canRecord(chosenMode()));
}

void frmVideoCaptureII::cmbVideoCompressor_Click()
{
    // The session's answer to the choice says whether the properties button is to be enabled, so
    // choosing and enabling are one step.
    cmdVideoCompressorProps->setEnabled(m_session.chooseVideoCompressor(cmbVideoCompressor->currentIndex()));
}

void frmVideoCaptureII::cmbAudioCompressor_Click()
{
    cmdAudioCompressorProps->setEnabled(m_session.chooseAudioCompressor(cmbAudioCompressor->currentIndex()));
}

void frmVideoCaptureII::showControlDialog(int dialog)
{
    m_session.showDialog(dialog, this);
}

// One button both starts and stops, and the session decides which. The limit goes over as typed
// text, with a flag saying whether it applies. The icon isn't touched here: it changes in
// setCapturing when the control signals, so a start that doesn't happen leaves the window as it
// was.
void frmVideoCaptureII::cmdRecord_Click()
{
    m_session.recordOrStop(chosenMode(), chkTimeLimit->checkState() != Qt::Unchecked, txtTimeLimit->text(),
                           Text1->text());
}

void frmVideoCaptureII::cmdSnapshot_Click()
{
    QClipboard* clipboard = QApplication::clipboard();
    // The clipboard is emptied before the frame is fetched, so its former content is gone whatever
    // snapshot returns.
    clipboard->clear();
    clipboard->setImage(m_session.snapshot());
}

void frmVideoCaptureII::cmdChangeDevice_Click()
{
    // The chooser lives on the stack and works directly on the session's control, which must be
    // set before its Form_Load. The labels and buttons are refreshed however the chooser was
    // closed, as the devices may have changed.
    frmChangeDevice chooser(this);
    chooser.ltmmCapture = &m_session.control();
    chooser.Form_Load();
    m_showModal(chooser);
    refreshDevices();
}

bool frmVideoCaptureII::txtTimeLimit_Validate()
{
    // Judges the text even when the limit is unticked. "12.5" passes because it rounds to 12,
    // while an empty box, "abc" and "40000" fail.
    return ToInt16(txtTimeLimit->text()).has_value();
}

bool frmVideoCaptureII::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtTimeLimit && event->type() == QEvent::FocusOut && !txtTimeLimit_Validate())
        QTimer::singleShot(0, txtTimeLimit, [box = txtTimeLimit] { box->setFocus(); });
    return QDialog::eventFilter(watched, event);
}

// The record button is left out of the list because it must stay usable to stop the recording.
void frmVideoCaptureII::setCapturing(bool capturing)
{
    cmdRecord->setIcon(style()->standardIcon(capturing ? QStyle::SP_MediaStop : QStyle::SP_DialogYesButton));
    // The list type is spelled out because the widgets have different pointer types and none could
    // be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{cmbRecord, cmdChangeDevice, chkTimeLimit, txtTimeLimit,
                                                      udTimeLimit, cmbVideoCompressor, cmbAudioCompressor})
        w->setEnabled(!capturing);
    // These three aren't simply switched back on: when recording ends, each returns only if the
    // session still has the page or can take a snapshot.
    cmdVideoCompressorProps->setEnabled(!capturing && m_session.hasPage(kVideoCompressorPage));
    cmdAudioCompressorProps->setEnabled(!capturing && m_session.hasPage(kAudioCompressorPage));
    cmdSnapshot->setEnabled(!capturing && m_session.canSnapshot());
}

void frmVideoCaptureII::ltmmCapture_Started()
{
    setCapturing(true);
}

void frmVideoCaptureII::ltmmCapture_Ended()
{
    setCapturing(false);
    lblElapsed->setText(ElapsedText(0));
}

void frmVideoCaptureII::ltmmCapture_Aborted(int code)
{
    // The session gets the code first, then the window is reset just as after a normal end.
    m_session.aborted(code);
    ltmmCapture_Ended();
}

void frmVideoCaptureII::ltmmCapture_Progress(qint32 ms)
{
    lblElapsed->setText(ElapsedText(ms));
}

} // namespace media
