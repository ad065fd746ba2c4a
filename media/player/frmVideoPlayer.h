/*
 * Puts a Qt main window in front of a PlayerSession, through which the window reaches its play
 * control. Menu commands either go straight to the session or move the volume slider and the check
 * boxes. The states shown in the menus are not kept here: they are read from the session just
 * before a menu shows, and the enabled states are lifted again when it hides.
 */
#pragma once

#include <QMainWindow>
#include <memory>

#include "media/player/PlayerSession.h"
#include "platform/media/play/PlayControl.h"

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QMimeData;
class QSlider;
class QToolButton;

namespace media {

class SelectionSlider;

/// The media player: transport, position with selection, volume, balance, mute and
/// repeat over one play control.
class frmVideoPlayer : public QMainWindow
{
    Q_OBJECT

public:
    // The window takes over the control; a caller that needs it afterwards goes through
    // ltmmPlay().
    explicit frmVideoPlayer(std::unique_ptr<platform::media::PlayControl> control, QWidget* parent = nullptr);
    ~frmVideoPlayer() override;

    /// Load: sliders from the control, drops accepted, and `currentFile` handed over
    /// when it is a media file.
    void Form_Load(const QString& currentFile);

    platform::media::PlayControl& ltmmPlay() { return m_session.control(); }
    bool HasVideo() const { return m_session.HasVideo(); }
    QString panelText(int panel) const;
    // Null when no menu below the window has that object name; actionNamed works the same way.
    QMenu* menuNamed(const QString& objectName) const;
    QAction* actionNamed(const QString& objectName) const;

    /// What a drop on the window does with its data.
    void dropData(const QMimeData* data);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    QAction* addItem(QMenu* menu, const QString& name, const QString& caption, void (frmVideoPlayer::*slot)());
    void openSource(const QString& path);
    void fitVideoArea();
    void UpdateSeekButtons();
    void refreshControlMenu();
    void refreshViewMenu();
    void enableShortcuts();

    void ltmmPlay_StateChanged(int oldState, int newState);
    void ltmmPlay_PositionChanged(int tracking);
    void ltmmPlay_SelectionChanged(int start, int end);
    // The key comes by reference so that the handler can set it to 0 once the session has taken
    // it.
    void ltmmPlay_KeyDown(int& key, int shift);
    void ltmmPlay_MouseDown(int button, int shift, int x, int y);
    void sldPosition_Scroll();
    void sldVolume_Scroll();
    void sldBalance_Scroll();
    void cmdMute_Click();
    void cmdRepeat_Click();

    // Several of these serve both the menu bar and the context menu. They are connected by member
    // pointer, so they need no slots section.
    void cmdFileOpen_Click();
    void cmdFileExit_Click();
    void cmdViewFullScreen_Click();
    void cmdControlPlay_Click();
    void cmdControlStop_Click();
    void cmdControlRepeat_Click();
    void cmdControlVolumeUp_Click();
    void cmdControlVolumeDown_Click();
    void cmdControlVolumeMute_Click();
    void cmdAudioProcessors_Click();
    void cmdVideoProcessors_Click();

    // Held by value, so it is destroyed before the base class deletes the remaining child widgets.
    player::PlayerSession m_session;
    SelectionSlider* m_position = nullptr;
    QSlider* m_volume = nullptr;
    QSlider* m_balance = nullptr;
    QToolButton* m_buttons[9] = {};
    QCheckBox* m_repeat = nullptr;
    QCheckBox* m_mute = nullptr;
    QLabel* m_panels[3] = {};
    QMenu* m_controlMenu = nullptr;
    QMenu* m_viewMenu = nullptr;
    // Owned by the window but not part of the menu bar; it pops up where the video is
    // right-clicked.
    QMenu* m_contextMenu = nullptr;
    bool m_windowSetsSliders = false;
    bool m_fitWhenShown = false;
};

} // namespace media
