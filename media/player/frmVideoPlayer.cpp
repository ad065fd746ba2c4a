#include "media/player/frmVideoPlayer.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "files/FileTypes.h"
#include "media/common/FileChooser.h"
#include "media/common/ProgramTitle.h"
#include "media/player/SelectionSlider.h"
#include "media/player/VideoPlayerLogic.h"
#include "platform/media/Guarded.h"
#include "platform/ui/MessageBoxes.h"

namespace media {

using namespace platform::media;

namespace {

// The player's states and positions, for the end-to-end checks (off unless
// QT_LOGGING_RULES asks).
Q_LOGGING_CATEGORY(lcPlayer, "lumora.media.player", QtWarningMsg)

enum Button
{
    Play,
    Pause,
    Stop,
    Start,
    Prev,
    Next,
    End,
    SelStart,
    SelEnd
};

struct TransportButton
{
    const char* name;
    const char* tooltip;
    QStyle::StandardPixmap icon;
    void (PlayControl::*operation)();
};

const TransportButton kButtons[] = {
    {"cmdPlay", "Play", QStyle::SP_MediaPlay, &PlayControl::run},
    {"cmdPause", "Pause", QStyle::SP_MediaPause, &PlayControl::pause},
    {"cmdStop", "Stop", QStyle::SP_MediaStop, &PlayControl::stop},
    {"cmdStart", "Seek Start", QStyle::SP_MediaSkipBackward, &PlayControl::seekStart},
    {"cmdPrev", "Previous Frame", QStyle::SP_MediaSeekBackward, &PlayControl::previousFrame},
    {"cmdNext", "Next Frame", QStyle::SP_MediaSeekForward, &PlayControl::nextFrame},
    {"cmdEnd", "Seek End", QStyle::SP_MediaSkipForward, &PlayControl::seekEnd},
    {"cmdSelStart", "Mark Selection Start", QStyle::SP_ArrowLeft, &PlayControl::markSelectionStart},
    {"cmdSelEnd", "Mark Selection End", QStyle::SP_ArrowRight, &PlayControl::markSelectionEnd},
};

QSlider* makeSlider(QWidget* parent, const char* name, const char* tooltip, int min, int max, int step, int page)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QLatin1String(name));
    slider->setToolTip(QLatin1String(tooltip));
    slider->setRange(min, max);
    slider->setSingleStep(step);
    slider->setPageStep(page);
    return slider;
}

QGroupBox* labelledFrame(const QString& title, QSlider* slider, const QString& low, const QString& high)
{
    auto* frame = new QGroupBox(title);
    auto* row = new QHBoxLayout(frame);
    row->addWidget(new QLabel(low));
    row->addWidget(slider, 1);
    row->addWidget(new QLabel(high));
    return frame;
}

} // namespace

frmVideoPlayer::frmVideoPlayer(std::unique_ptr<PlayControl> control, QWidget* parent)
    : QMainWindow(parent)
    , m_control(std::move(control))
{
    setObjectName(QStringLiteral("frmVideoPlayer"));
    setWindowTitle(player::caption());
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    buildMenus();
    connect(m_control.get(), &PlayControl::stateChanged, this, &frmVideoPlayer::ltmmPlay_StateChanged);
    connect(m_control.get(), &PlayControl::positionChanged, this, &frmVideoPlayer::ltmmPlay_PositionChanged);
    connect(m_control.get(), &PlayControl::selectionChanged, this, &frmVideoPlayer::ltmmPlay_SelectionChanged);
    connect(m_control.get(), &PlayControl::keyDown, this, &frmVideoPlayer::ltmmPlay_KeyDown);
    connect(m_control.get(), &PlayControl::mouseDown, this, &frmVideoPlayer::ltmmPlay_MouseDown);
    // Queued: the box's own event loop must not run inside the control's event handler.
    connect(
        m_control.get(), &PlayControl::playbackFailed, this,
        [this](const QString& description) {
            qCDebug(lcPlayer).noquote() << "failed:" << description;
            platform::messageBoxes().inform(this, programTitle(), description);
        },
        Qt::QueuedConnection);
}

frmVideoPlayer::~frmVideoPlayer() = default;

void frmVideoPlayer::buildControls()
{
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    QWidget* frame = m_control->videoWidget();
    frame->setObjectName(QStringLiteral("pctFrame"));
    column->addWidget(frame, 1);
    m_position = new SelectionSlider(central);
    m_position->setObjectName(QStringLiteral("sldPosition"));
    m_position->setToolTip(QStringLiteral("Adjust Position"));
    m_position->setRange(0, PlayControl::kTrackingScale);
    m_position->setSingleStep(500);
    m_position->setPageStep(500);
    m_position->setEnabled(false);
    column->addWidget(m_position);

    auto* row = new QHBoxLayout;
    for (int i = 0; i < 9; ++i) {
        const TransportButton& button = kButtons[i];
        m_buttons[i] = new QToolButton(central);
        m_buttons[i]->setObjectName(QLatin1String(button.name));
        m_buttons[i]->setToolTip(QLatin1String(button.tooltip));
        m_buttons[i]->setIcon(style()->standardIcon(button.icon));
        m_buttons[i]->setEnabled(false);
        connect(m_buttons[i], &QToolButton::clicked, this,
                [this, button] { guarded(button.name, [&] { (m_control.get()->*button.operation)(); }); });
        row->addWidget(m_buttons[i]);
    }
    auto* toggles = new QVBoxLayout;
    m_repeat = new QCheckBox(QStringLiteral("Repeat"), central);
    m_repeat->setObjectName(QStringLiteral("cmdRepeat"));
    m_repeat->setToolTip(QStringLiteral("Repeat"));
    m_mute = new QCheckBox(QStringLiteral("Mute"), central);
    m_mute->setObjectName(QStringLiteral("cmdMute"));
    toggles->addWidget(m_repeat);
    toggles->addWidget(m_mute);
    row->addLayout(toggles);
    m_volume = makeSlider(central, "sldVolume", "Adjust Volume", player::kVolumeMin, player::kVolumeMax, 100, 400);
    m_balance = makeSlider(central, "sldBalance", "Adjust Balance", -5000, 5000, 500, 1000);
    row->addWidget(labelledFrame(QStringLiteral("Volume"), m_volume, QStringLiteral("Min"), QStringLiteral("Max")));
    row->addWidget(
        labelledFrame(QStringLiteral("Balance"), m_balance, QStringLiteral("Left"), QStringLiteral("Right")));
    column->addLayout(row);
    setCentralWidget(central);

    for (QLabel*& panel : m_panels) {
        panel = new QLabel(this);
        statusBar()->addWidget(panel, 1);
    }
    statusBar()->setObjectName(QStringLiteral("sbMain"));

    connect(m_position, &QSlider::valueChanged, this, &frmVideoPlayer::sldPosition_Scroll);
    connect(m_volume, &QSlider::valueChanged, this, &frmVideoPlayer::sldVolume_Scroll);
    connect(m_balance, &QSlider::valueChanged, this, &frmVideoPlayer::sldBalance_Scroll);
    connect(m_mute, &QCheckBox::clicked, this, &frmVideoPlayer::cmdMute_Click);
    connect(m_repeat, &QCheckBox::clicked, this, &frmVideoPlayer::cmdRepeat_Click);
}

void frmVideoPlayer::Form_Load(const QString& currentFile)
{
    m_windowSetsSliders = true;
    guarded("reading volume and balance", [this] {
        m_volume->setValue(m_control->volume());
        m_balance->setValue(m_control->balance());
    });
    m_windowSetsSliders = false;
    setAcceptDrops(true);
    guarded("setting auto start", [this] { m_control->setAutoStart(player::kAutoStartAsLeft); });
    if (!currentFile.isEmpty() && files::IsMediaFile(currentFile))
        openSource(currentFile);
}

// Opening is the one call whose refusal the user hears about.
void frmVideoPlayer::openSource(const QString& path)
{
    try {
        m_control->setSourceFile(path);
        qCDebug(lcPlayer).noquote() << "opened:" << path;
        fitVideoArea();
    } catch (const MediaError& e) {
        qCDebug(lcPlayer).noquote() << "refused:" << path << e.description();
        platform::messageBoxes().inform(this, programTitle(), e.description());
    }
}

void frmVideoPlayer::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (std::exchange(m_fitWhenShown, false))
        fitVideoArea();
}

// A picture is shown at its own size where the screen has room for it, so the window
// grows or shrinks around it; sound alone leaves the window as it is. A window not shown
// yet is fitted as it shows, once its frame is known.
void frmVideoPlayer::fitVideoArea()
{
    if (!isVisible()) {
        m_fitWhenShown = true;
        return;
    }
    QSize video;
    guarded("reading the video size",
            [&] { video = QSize(int(m_control->videoWidth()), int(m_control->videoHeight())); });
    const QScreen* screen = this->screen();
    if (video.isEmpty() || !screen || isMaximized() || isFullScreen())
        return;
    QWidget* area = m_control->videoWidget();
    // Lay the window out at its present size first, so the area and the rest are measured
    // as they stand.
    for (QLayout* level : {layout(), centralWidget()->layout()}) {
        level->invalidate();
        level->activate();
    }
    const QSize chrome = frameGeometry().size() - area->size();
    const QRect available = screen->availableGeometry();
    const QSize wanted = player::VideoAreaSize(video, chrome, available.size());
    resize(size() + wanted - area->size());
    move(player::PlacedInside(frameGeometry(), available));
    qCDebug(lcPlayer) << "video area:" << wanted.width() << "x" << wanted.height();
}

QString frmVideoPlayer::panelText(int panel) const
{
    return panel >= 1 && panel <= 3 ? m_panels[panel - 1]->text() : QString();
}

void frmVideoPlayer::UpdateSeekButtons()
{
    int capabilities = 0;
    guarded("reading seeking capabilities", [&] { capabilities = m_control->seekingCapabilities(15); });
    const player::SeekButtons seek = player::SeekButtonsFor(capabilities);
    m_buttons[End]->setEnabled(seek.end);
    m_buttons[Start]->setEnabled(seek.start);
    m_buttons[Next]->setEnabled(seek.next);
    m_buttons[Prev]->setEnabled(seek.previous);
}

void frmVideoPlayer::ltmmPlay_StateChanged(int, int newState)
{
    qCDebug(lcPlayer) << "state:" << newState;
    const player::StateView view = player::StateViewFor(newState);
    m_buttons[Play]->setEnabled(view.play);
    m_buttons[Pause]->setEnabled(view.pause);
    m_buttons[Stop]->setEnabled(view.stop);
    if (view.marksAndPosition) {
        m_buttons[SelStart]->setEnabled(*view.marksAndPosition);
        m_buttons[SelEnd]->setEnabled(*view.marksAndPosition);
        m_position->setEnabled(*view.marksAndPosition);
    }
    if (view.refreshPanels) {
        guarded("reading the position and length", [this] {
            m_panels[1]->setText(player::FormatPlayTime(m_control->playPosition()));
            m_panels[2]->setText(player::FormatPlayTime(m_control->length()));
        });
        m_hasVideo = false;
        guarded("reading the video size",
                [this] { m_hasVideo = m_control->videoWidth() != 0 && m_control->videoHeight() != 0; });
    }
    if (view.clearPanels) {
        m_panels[1]->clear();
        m_panels[2]->clear();
    }
    UpdateSeekButtons();
}

void frmVideoPlayer::ltmmPlay_PositionChanged(int tracking)
{
    m_windowSetsSliders = true;
    m_position->setValue(tracking);
    m_windowSetsSliders = false;
    guarded("reading the position", [this] {
        const double seconds = m_control->playPosition();
        qCDebug(lcPlayer) << "position:" << seconds;
        m_panels[1]->setText(player::FormatPlayTime(seconds));
    });
    UpdateSeekButtons();
    statusBar()->repaint();
}

void frmVideoPlayer::ltmmPlay_SelectionChanged(int start, int end)
{
    m_position->setSelection(start, player::SelectionLength(start, end));
}

void frmVideoPlayer::sldPosition_Scroll()
{
    if (m_windowSetsSliders)
        return;
    guarded("seeking", [this] {
        m_control->setTrackingPosition(m_position->value());
        m_panels[1]->setText(player::FormatPlayTime(m_control->playPosition()));
    });
    UpdateSeekButtons();
    statusBar()->repaint();
}

void frmVideoPlayer::sldVolume_Scroll()
{
    if (!m_windowSetsSliders)
        guarded("setting the volume", [this] { m_control->setVolume(m_volume->value()); });
}

void frmVideoPlayer::sldBalance_Scroll()
{
    if (!m_windowSetsSliders)
        guarded("setting the balance", [this] { m_control->setBalance(m_balance->value()); });
}

void frmVideoPlayer::cmdMute_Click()
{
    guarded("setting mute", [this] { m_control->setMute(m_mute->isChecked()); });
}

void frmVideoPlayer::cmdRepeat_Click()
{
    guarded("setting repeat", [this] { m_control->setRepeat(m_repeat->isChecked() ? 0 : 1); });
}

void frmVideoPlayer::dragEnterEvent(QDragEnterEvent* event)
{
    event->acceptProposedAction();
}

void frmVideoPlayer::dropEvent(QDropEvent* event)
{
    dropData(event->mimeData());
    event->acceptProposedAction();
}

void frmVideoPlayer::dropData(const QMimeData* data)
{
    guarded("stopping", [this] { m_control->stop(); });
    if (!data || !data->hasUrls() || data->urls().isEmpty() || !data->urls().first().isLocalFile())
        return;
    openSource(data->urls().first().toLocalFile());
}

} // namespace media
