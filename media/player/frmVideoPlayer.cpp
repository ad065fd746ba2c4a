/*
 * Builds the player window and links its widgets to a session that makes the calls into the play
 * control. User actions go from widget to session to control; the control's signals come back to
 * the slots here, which ask the session what to show and set buttons, panels and sliders. A shared
 * flag marks slider moves made by the window itself, so that they are not sent back as user input.
 * After a file opens, the window is fitted around its picture, or the fit is postponed until the
 * window is visible.
 */
#include "media/player/frmVideoPlayer.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "media/player/SelectionSlider.h"
#include "media/player/VideoPlayerLogic.h"

namespace media {

using namespace platform::media;
using player::lcPlayer;

namespace {

// These values index m_buttons, which is filled from kButtons in table order, so both lists must
// keep the same sequence.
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
    // A member pointer lets one click handler serve all the buttons.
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

// The frame and its labels start without a parent; they get one, and with it an owner, once their
// layouts belong to a widget. The slider moves from its first parent into the frame in the same
// way.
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
    , m_session(std::move(control), MessageBoxReport(this))
{
    setObjectName(QStringLiteral("frmVideoPlayer"));
    setWindowTitle(player::Caption());
    // Closing destroys the window, so it has to be created with new, and a pointer kept to it is
    // dead afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    // Runs before the control's signals are connected, because the slots use the buttons, panels
    // and sliders made here.
    buildControls();
    buildMenus();
    PlayControl* events = &m_session.control();
    connect(events, &PlayControl::stateChanged, this, &frmVideoPlayer::ltmmPlay_StateChanged);
    connect(events, &PlayControl::positionChanged, this, &frmVideoPlayer::ltmmPlay_PositionChanged);
    connect(events, &PlayControl::selectionChanged, this, &frmVideoPlayer::ltmmPlay_SelectionChanged);
    connect(events, &PlayControl::keyDown, this, &frmVideoPlayer::ltmmPlay_KeyDown);
    connect(events, &PlayControl::mouseDown, this, &frmVideoPlayer::ltmmPlay_MouseDown);
    // Queued: the box's own event loop must not run inside the control's event handler.
    connect(
        events, &PlayControl::playbackFailed, this,
        [this](const QString& description) { m_session.playbackFailed(description); }, Qt::QueuedConnection);
}

frmVideoPlayer::~frmVideoPlayer() = default;

void frmVideoPlayer::buildControls()
{
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    // The picture area belongs to the control. Adding it to the layout places it in this window
    // and lets it take the spare height.
    QWidget* frame = m_session.control().videoWidget();
    frame->setObjectName(QStringLiteral("pctFrame"));
    column->addWidget(frame, 1);
    m_position = new SelectionSlider(central);
    m_position->setObjectName(QStringLiteral("sldPosition"));
    m_position->setToolTip(QStringLiteral("Adjust Position"));
    // The slider uses the control's own tracking scale, so positions pass in both directions
    // without conversion.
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
        // Buttons start disabled and wait for the first state event to enable those that apply.
        m_buttons[i]->setEnabled(false);
        // The table entry is captured by value, so the handler does not depend on the loop's
        // reference.
        connect(m_buttons[i], &QToolButton::clicked, this,
                [this, button] { m_session.transport(button.name, button.operation); });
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

    // Taking the pointer by reference stores the new label in the array. Index 1 later shows the
    // position and index 2 the length.
    for (QLabel*& panel : m_panels) {
        panel = new QLabel(this);
        statusBar()->addWidget(panel, 1);
    }
    statusBar()->setObjectName(QStringLiteral("sbMain"));

    // valueChanged also fires when code sets a slider, which is why the slots for these check
    // m_windowSetsSliders. The boxes use clicked, which setChecked does not emit, so they need no
    // such check.
    connect(m_position, &QSlider::valueChanged, this, &frmVideoPlayer::sldPosition_Scroll);
    connect(m_volume, &QSlider::valueChanged, this, &frmVideoPlayer::sldVolume_Scroll);
    connect(m_balance, &QSlider::valueChanged, this, &frmVideoPlayer::sldBalance_Scroll);
    connect(m_mute, &QCheckBox::clicked, this, &frmVideoPlayer::cmdMute_Click);
    connect(m_repeat, &QCheckBox::clicked, this, &frmVideoPlayer::cmdRepeat_Click);
}

void frmVideoPlayer::Form_Load(const QString& currentFile)
{
    if (const std::optional<player::PlayerSession::Levels> levels = m_session.startLevels()) {
        // setValue emits at once, so the flag has to be raised around both calls; otherwise the
        // starting levels would be written back to the control. Levels that could not be read
        // leave the sliders alone.
        m_windowSetsSliders = true;
        m_volume->setValue(levels->volume);
        m_balance->setValue(levels->balance);
        m_windowSetsSliders = false;
    }
    setAcceptDrops(true);
    // Set before the file is opened, so that the choice is in place when the control loads it.
    m_session.keepAutoStart();
    if (m_session.openCurrent(currentFile))
        fitVideoArea();
}

void frmVideoPlayer::openSource(const QString& path)
{
    if (m_session.open(path))
        fitVideoArea();
}

void frmVideoPlayer::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Reads and clears the request in one step, so later shows, such as after restoring the
    // window, do not resize it again.
    if (std::exchange(m_fitWhenShown, false))
        fitVideoArea();
}

// A picture is shown at its own size where the screen has room for it, so the window
// grows or shrinks around it; sound alone leaves the window as it is. A window not shown
// yet is fitted as it shows, once its frame is known.
void frmVideoPlayer::fitVideoArea()
{
    if (!isVisible()) {
        // Only the request is remembered. The video size is read when the fit really happens, so
        // several opens before the first show lead to one fit for the latest file.
        m_fitWhenShown = true;
        return;
    }
    const QSize video = m_session.videoSize();
    const QScreen* screen = this->screen();
    // A maximised or full screen window keeps its size, since its geometry is not the picture's to
    // decide.
    if (video.isEmpty() || !screen || isMaximized() || isFullScreen())
        return;
    QWidget* area = m_session.control().videoWidget();
    // Lay the window out at its present size first, so the area and the rest are measured
    // as they stand.
    for (QLayout* level : {layout(), centralWidget()->layout()}) {
        // Invalidating drops cached sizes and activating lays out immediately, without waiting for
        // the event loop. The outer layout goes first because it sets the space the central one
        // divides.
        level->invalidate();
        level->activate();
    }
    // Everything around the picture: title bar and borders as well as the menu, sliders, buttons
    // and status bar. A 620x560 frame with a 600x400 area gives 20x160.
    const QSize chrome = frameGeometry().size() - area->size();
    const QRect available = screen->availableGeometry();
    const QSize wanted = player::VideoAreaSize(video, chrome, available.size());
    // Only the difference is added. If the area is 600x400 and 640x480 is wanted, the window grows
    // by 40x80. size() leaves out the window frame, but the difference is the same with or without
    // it.
    resize(size() + wanted - area->size());
    // Done after the resize so that the new extent is placed. move() positions the frame's corner,
    // which matches the frame geometry passed in.
    move(player::PlacedInside(frameGeometry(), available));
    qCDebug(lcPlayer) << "video area:" << wanted.width() << "x" << wanted.height();
}

QString frmVideoPlayer::panelText(int panel) const
{
    // Panels are numbered from 1 for callers, so panel 2 is m_panels[1]; a number outside 1 to 3
    // gives an empty string.
    return panel >= 1 && panel <= 3 ? m_panels[panel - 1]->text() : QString();
}

void frmVideoPlayer::UpdateSeekButtons()
{
    // Asked afresh on each call, because the answer can change as the position moves, for example
    // at either end.
    const player::SeekButtons seek = m_session.seeking();
    m_buttons[End]->setEnabled(seek.end);
    m_buttons[Start]->setEnabled(seek.start);
    m_buttons[Next]->setEnabled(seek.next);
    m_buttons[Prev]->setEnabled(seek.previous);
}

void frmVideoPlayer::ltmmPlay_StateChanged(int, int newState)
{
    const player::PlayerSession::StateShown shown = m_session.enterState(newState);
    const player::StateView& view = shown.view;
    m_buttons[Play]->setEnabled(view.play);
    m_buttons[Pause]->setEnabled(view.pause);
    m_buttons[Stop]->setEnabled(view.stop);
    // Tests whether a value is present, not whether it is true: a present false must still get
    // inside to disable the marks and the slider.
    if (view.marksAndPosition) {
        m_buttons[SelStart]->setEnabled(*view.marksAndPosition);
        m_buttons[SelEnd]->setEnabled(*view.marksAndPosition);
        m_position->setEnabled(*view.marksAndPosition);
    }
    // Both texts are needed, so one failed read leaves both panels as they were and never mixes a
    // new position with an old length.
    if (shown.position && shown.length) {
        m_panels[1]->setText(*shown.position);
        m_panels[2]->setText(*shown.length);
    }
    if (view.clearPanels) {
        m_panels[1]->clear();
        m_panels[2]->clear();
    }
    UpdateSeekButtons();
}

void frmVideoPlayer::ltmmPlay_PositionChanged(int tracking)
{
    // Without the flag, following playback would trigger a seek for each position event.
    m_windowSetsSliders = true;
    m_position->setValue(tracking);
    m_windowSetsSliders = false;
    if (const std::optional<QString> text = m_session.positionText())
        m_panels[1]->setText(*text);
    UpdateSeekButtons();
    // repaint() draws straight away, where update() would wait for the event loop.
    statusBar()->repaint();
}

void frmVideoPlayer::ltmmPlay_SelectionChanged(int start, int end)
{
    // The control reports start and end, but the slider wants a length: 200 to 500 becomes start
    // 200, length 300, and an end before the start removes the band.
    m_position->setSelection(start, player::SelectionLength(start, end));
}

void frmVideoPlayer::sldPosition_Scroll()
{
    // The move came from the control's own position event or from this window, so there is nothing
    // to seek.
    if (m_windowSetsSliders)
        return;
    if (const std::optional<QString> text = m_session.seekTo(m_position->value()))
        m_panels[1]->setText(*text);
    // A seek can reach a place where other buttons apply, so they are refreshed here as well.
    UpdateSeekButtons();
    statusBar()->repaint();
}

void frmVideoPlayer::sldVolume_Scroll()
{
    // Skips the starting value set while loading, which came from the control in the first place.
    if (!m_windowSetsSliders)
        m_session.setVolume(m_volume->value());
}

void frmVideoPlayer::sldBalance_Scroll()
{
    if (!m_windowSetsSliders)
        m_session.setBalance(m_balance->value());
}

void frmVideoPlayer::cmdMute_Click()
{
    // The box has already changed when clicked arrives, so its state is the wanted setting and not
    // the old one.
    m_session.setMute(m_mute->isChecked());
}

void frmVideoPlayer::cmdRepeat_Click()
{
    m_session.setRepeating(m_repeat->isChecked());
}

void frmVideoPlayer::dragEnterEvent(QDragEnterEvent* event)
{
    // Every drag is welcomed here; what it carries is examined only on the drop.
    event->acceptProposedAction();
}

void frmVideoPlayer::dropEvent(QDropEvent* event)
{
    dropData(event->mimeData());
    event->acceptProposedAction();
}

void frmVideoPlayer::dropData(const QMimeData* data)
{
    // Playback stops before the data is looked at, so even a drop that holds no usable file ends
    // the current playback.
    m_session.stop();
    // Only the first URL counts, and it must name a local file. The null check comes first because
    // the later tests use `data`.
    if (!data || !data->hasUrls() || data->urls().isEmpty() || !data->urls().first().isLocalFile())
        return;
    openSource(data->urls().first().toLocalFile());
}

} // namespace media
