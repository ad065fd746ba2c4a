// The media player's menus, its context menu and their commands.
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QSlider>

#include "media/common/NameFilters.h"
#include "media/player/VideoPlayerLogic.h"
#include "media/player/frmVideoPlayer.h"
#include "platform/ui/FileDialogs.h"

namespace media {

using namespace platform::media;

// The object name is what actionNamed later searches for, so it has to be unique in the window.
// The action belongs to the menu and is returned so that the caller can chain a shortcut or a
// check mark onto it.
QAction* frmVideoPlayer::addItem(QMenu* menu, const QString& name, const QString& caption,
                                 void (frmVideoPlayer::*slot)())
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, slot);
    return action;
}

// Builds both menu trees once. The names given here are a contract with refreshControlMenu and
// refreshViewMenu, which put them together from a prefix and a suffix; renaming an item means
// changing those too.
void frmVideoPlayer::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    addItem(file, "cmdFileOpen", "&Open...", &frmVideoPlayer::cmdFileOpen_Click)->setShortcut(QKeySequence("Ctrl+O"));
    file->addSeparator();
    addItem(file, "cmdFileExit", "E&xit", &frmVideoPlayer::cmdFileExit_Click);

    m_viewMenu = menuBar()->addMenu(QStringLiteral("&View"));
    m_viewMenu->setObjectName(QStringLiteral("mnuView"));
    QAction* full = addItem(m_viewMenu, "cmdViewFullScreen", "FullScreen", &frmVideoPlayer::cmdViewFullScreen_Click);
    full->setShortcut(QKeySequence("Ctrl+F"));
    full->setCheckable(true);
    // The states are fetched at the last moment, so nothing has to update the menu while it is
    // closed.
    connect(m_viewMenu, &QMenu::aboutToShow, this, &frmVideoPlayer::refreshViewMenu);

    m_controlMenu = menuBar()->addMenu(QStringLiteral("&Control"));
    m_controlMenu->setObjectName(QStringLiteral("mnuControl"));
    addItem(m_controlMenu, "cmdControlPlay", "&Play/Pause", &frmVideoPlayer::cmdControlPlay_Click)
        ->setShortcut(QKeySequence("Ctrl+P"));
    addItem(m_controlMenu, "cmdControlStop", "&Stop", &frmVideoPlayer::cmdControlStop_Click)
        ->setShortcut(QKeySequence("Ctrl+S"));
    m_controlMenu->addSeparator();
    QAction* repeat = addItem(m_controlMenu, "cmdControlRepeat", "&Repeat", &frmVideoPlayer::cmdControlRepeat_Click);
    repeat->setShortcut(QKeySequence("Ctrl+T"));
    repeat->setCheckable(true);
    m_controlMenu->addSeparator();
    // The mnemonic is on the "o" because "Video Processors" in the same menu already uses "V"; the
    // context menu has no such item and keeps "V".
    QMenu* volume = m_controlMenu->addMenu(QStringLiteral("V&olume"));
    volume->setObjectName(QStringLiteral("mnuControlVolume"));
    addItem(volume, "cmdControlVolumeUp", "&Up", &frmVideoPlayer::cmdControlVolumeUp_Click)->setShortcut(Qt::Key_F11);
    addItem(volume, "cmdControlVolumeDown", "&Down", &frmVideoPlayer::cmdControlVolumeDown_Click)
        ->setShortcut(Qt::Key_F9);
    QAction* mute = addItem(volume, "cmdControlVolumeMute", "&Mute", &frmVideoPlayer::cmdControlVolumeMute_Click);
    mute->setShortcut(Qt::Key_F8);
    mute->setCheckable(true);
    m_controlMenu->addSeparator();
    addItem(m_controlMenu, "cmdAudioProcessors", "&Audio Processors...", &frmVideoPlayer::cmdAudioProcessors_Click);
    addItem(m_controlMenu, "cmdVideoProcessors", "&Video Processors...", &frmVideoPlayer::cmdVideoProcessors_Click);
    connect(m_controlMenu, &QMenu::aboutToShow, this, &frmVideoPlayer::refreshControlMenu);

    // The context menu: every item runs its twin's command.
    m_contextMenu = new QMenu(QStringLiteral("Context"), this);
    m_contextMenu->setObjectName(QStringLiteral("mnuContext"));
    // The context items get no shortcuts: Qt treats one key sequence on two enabled actions of a
    // window as ambiguous and triggers neither.
    addItem(m_contextMenu, "cmdContextOpen", "&Open...", &frmVideoPlayer::cmdFileOpen_Click);
    m_contextMenu->addSeparator();
    addItem(m_contextMenu, "cmdContextPlay", "&Play/Pause", &frmVideoPlayer::cmdControlPlay_Click);
    addItem(m_contextMenu, "cmdContextStop", "&Stop", &frmVideoPlayer::cmdControlStop_Click);
    m_contextMenu->addSeparator();
    addItem(m_contextMenu, "cmdContextRepeat", "&Repeat", &frmVideoPlayer::cmdControlRepeat_Click)->setCheckable(true);
    m_contextMenu->addSeparator();
    QMenu* contextVolume = m_contextMenu->addMenu(QStringLiteral("&Volume"));
    contextVolume->setObjectName(QStringLiteral("mnuContextVolume"));
    addItem(contextVolume, "cmdContextVolumeUp", "&Up", &frmVideoPlayer::cmdControlVolumeUp_Click);
    addItem(contextVolume, "cmdContextVolumeDown", "&Down", &frmVideoPlayer::cmdControlVolumeDown_Click);
    addItem(contextVolume, "cmdContextVolumeMute", "&Mute", &frmVideoPlayer::cmdControlVolumeMute_Click)
        ->setCheckable(true);
    m_contextMenu->addSeparator();
    addItem(m_contextMenu, "cmdContextFullScreen", "Full Screen", &frmVideoPlayer::cmdViewFullScreen_Click)
        ->setCheckable(true);
    m_contextMenu->addSeparator();
    addItem(m_contextMenu, "cmdContextExit", "E&xit", &frmVideoPlayer::cmdFileExit_Click);

    // Enabled states hold while a menu is open; shortcuts work at any time.
    for (QMenu* menu : {m_viewMenu, m_controlMenu, m_contextMenu})
        connect(menu, &QMenu::aboutToHide, this, &frmVideoPlayer::enableShortcuts);
}

// A disabled QAction ignores its shortcut, so a Stop greyed out while the menu was open would
// leave Ctrl+S dead after it closed. The search is recursive and takes in submenu items; the next
// refresh greys out again what does not apply.
void frmVideoPlayer::enableShortcuts()
{
    for (QAction* action : findChildren<QAction*>())
        action->setEnabled(true);
}

// Searches the whole tree below the window, since submenus are children of their menu and not of
// the window itself.
QMenu* frmVideoPlayer::menuNamed(const QString& objectName) const
{
    return findChild<QMenu*>(objectName);
}

// Returns null for an unknown name. The refresh methods use the result without a check, so the
// names they build must exist.
QAction* frmVideoPlayer::actionNamed(const QString& objectName) const
{
    return findChild<QAction*>(objectName);
}

// Runs before the Control menu shows and on a right click in the video. It sets both menus each
// time, whichever of them is about to open.
void frmVideoPlayer::refreshControlMenu()
{
    // One snapshot serves both menus, so the twins cannot differ.
    const player::ControlMenu menu = m_session.controlMenuNow();
    // "cmdControl" and "Play" give "cmdControlPlay", then "cmdContext" and "Play" give
    // "cmdContextPlay". An item added here needs a twin with the same suffix in both menus.
    for (const char* prefix : {"cmdControl", "cmdContext"}) {
        const QString p = QLatin1String(prefix);
        actionNamed(p + "Play")->setEnabled(menu.playPause);
        actionNamed(p + "Stop")->setEnabled(menu.stop);
        actionNamed(p + "Repeat")->setChecked(menu.repeatChecked);
        actionNamed(p + "VolumeUp")->setEnabled(menu.volumeUp);
        actionNamed(p + "VolumeDown")->setEnabled(menu.volumeDown);
        actionNamed(p + "VolumeMute")->setChecked(menu.muteChecked);
    }
}

// The two full screen items do not share a suffix, so their names are written out. Triggering a
// checkable action flips its own mark; this sets the mark back to what the session says.
void frmVideoPlayer::refreshViewMenu()
{
    const player::PlayerSession::FullScreenItem item = m_session.fullScreenNow();
    for (const char* name : {"cmdViewFullScreen", "cmdContextFullScreen"}) {
        actionNamed(QLatin1String(name))->setChecked(item.checked);
        actionNamed(QLatin1String(name))->setEnabled(item.enabled);
    }
}

void frmVideoPlayer::ltmmPlay_MouseDown(int button, int, int x, int y)
{
    // Only button 2, the right one, opens the menu; other buttons do nothing here.
    if (button != 2)
        return;
    // The context menu has no aboutToShow connection, so both refreshes must come before popup or
    // it would open with old states.
    refreshControlMenu();
    refreshViewMenu();
    // The coordinates are relative to the video widget, while popup wants screen coordinates.
    // popup returns at once, and the chosen item arrives later through its triggered signal.
    m_contextMenu->popup(m_session.control().videoWidget()->mapToGlobal(QPoint(x, y)));
}

// Writing 0 back through the reference tells the sender that the key is used up; a key the session
// does not take is left as it was.
void frmVideoPlayer::ltmmPlay_KeyDown(int& key, int)
{
    if (m_session.takesKey(key))
        key = 0;
}

void frmVideoPlayer::cmdFileOpen_Click()
{
    // The stop comes before the dialog, so it has taken place even if the user then cancels.
    m_session.stop();
    const QString path = platform::fileDialogs().openFileName(this, {}, {}, DialogFilter(player::OpenFilter()));
    // An empty path means the dialog was cancelled, and no new source is opened.
    if (!path.isEmpty())
        openSource(path);
}

void frmVideoPlayer::cmdFileExit_Click()
{
    close();
}

// The check mark is not touched here; refreshViewMenu reads the real state the next time a menu
// opens.
void frmVideoPlayer::cmdViewFullScreen_Click()
{
    m_session.toggleFullScreen();
}

void frmVideoPlayer::cmdControlPlay_Click()
{
    m_session.playPause();
}

void frmVideoPlayer::cmdControlStop_Click()
{
    m_session.stop();
}

// Flips the setting in the session first, then brings the check box in line with the value it
// returns. Without a value the box stays as it is.
void frmVideoPlayer::cmdControlRepeat_Click()
{
    if (const std::optional<bool> checked = m_session.toggleRepeat())
        m_repeat->setChecked(*checked);
    // QAbstractButton::setChecked does not emit clicked, so the check box's handler is called
    // directly. It runs even when no value came back.
    cmdRepeat_Click();
}

// Goes through the slider, not the session, so that slider and volume stay one value:
// SteppedVolume works from the slider's present position.
void frmVideoPlayer::cmdControlVolumeUp_Click()
{
    m_volume->setValue(player::SteppedVolume(m_volume->value(), +1));
}

void frmVideoPlayer::cmdControlVolumeDown_Click()
{
    m_volume->setValue(player::SteppedVolume(m_volume->value(), -1));
}

// Follows the same steps as cmdControlRepeat_Click: session, check box, then the box's handler by
// hand.
void frmVideoPlayer::cmdControlVolumeMute_Click()
{
    if (const std::optional<bool> checked = m_session.toggleMute())
        m_mute->setChecked(*checked);
    cmdMute_Click();
}

// The first argument picks the kind of processor: 0 for audio here, 1 for video in the next
// command.
void frmVideoPlayer::cmdAudioProcessors_Click()
{
    m_session.showProcessors(0, this);
}

void frmVideoPlayer::cmdVideoProcessors_Click()
{
    m_session.showProcessors(1, this);
}

} // namespace media
