/*
 * Builds the playback panel and the menus, and runs the movie side: opening, playing, stepping,
 * editing and saving. Buttons and menu items pass an index or a format to one shared handler,
 * which calls m_session and then brings slider, labels and enabled commands in line with the
 * result. Opening goes through loadMovie, which also resets the slider's range and the frame
 * total. A save goes on after mnuSaveAs_Click returns: its callbacks update the window, and
 * showSaving holds back Save As and Record until it ends or stopSaving cancels it.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>

#include "files/FileTypes.h"
#include "media/common/FrameSaving.h"
#include "media/common/NameFilters.h"
#include "media/common/ProgramTitle.h"
#include "media/dialogs/AudProp.h"
#include "media/video/VideoWindowLogic.h"
#include "media/video/frmVideo.h"
#include "platform/imaging/dialogs/ImageDialogs.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"

namespace media {

using namespace platform::media;

namespace {

// A menu entry: the object name that actionNamed searches for, and the caption the user reads.
struct MenuItem
{
    const char* name;
    const char* caption;
};

} // namespace

QGroupBox* frmVideo::buildPlayPanel()
{
    auto* panel = new QGroupBox(QStringLiteral("Video Playback Controls"), fraVideo);
    auto* grid = new QGridLayout(panel);
    cboSpeed = new QComboBox(panel);
    // The entries keep the order of kSpeeds, because cboSpeed_Click passes the list index on as
    // the speed.
    for (const SpeedEntry& speed : kSpeeds)
        cboSpeed->addItem(QLatin1String(speed.entry));
    grid->addWidget(new QLabel(QStringLiteral("Play Back Speed:"), panel), 0, 0);
    grid->addWidget(cboSpeed, 0, 1, 1, 2);
    // Pointers to the members, so one loop can fill all eight. Their order, and that of the
    // captions, must stay that of PlaybackButton, as the loop index is what playbackButton
    // receives.
    QPushButton** buttons[]
        = {&cmdPlay, &cmdPause, &cmdResume, &cmdStop, &cmdFirstFrame, &cmdPrevFrame, &cmdNextFrame, &cmdLastFrame};
    const char* captions[] = {"Play", "Pause", "Resume", "Stop", "<<", "<", ">", ">>"};
    for (int i = 0; i < 8; ++i) {
        *buttons[i] = new QPushButton(QLatin1String(captions[i]), panel);
        // Four buttons to a row, starting at row 1, column 3: Previous has index 5, so it goes to
        // row 1 + 5 / 4 = 2, column 3 + 5 % 4 = 4.
        grid->addWidget(*buttons[i], 1 + i / 4, 3 + i % 4);
        connect(*buttons[i], &QPushButton::clicked, this, [this, i] { playbackButton(i); });
    }
    sldVideo = new QSlider(Qt::Horizontal, panel);
    lblMode = new QLabel(QStringLiteral("Stopped"), panel);
    // The line a save shows is the longest: it has its room from the start, so that the
    // count and "(Esc stops)" are never cut (a movie of up to 99999 frames).
    lblMode->setMinimumWidth(lblMode->fontMetrics().horizontalAdvance(SavingText(99999, 99999)));
    lblFrames = new QLabel(QStringLiteral("0"), panel);
    grid->addWidget(sldVideo, 3, 0, 1, 7);
    grid->addWidget(new QLabel(QStringLiteral("Mode:"), panel), 1, 0);
    grid->addWidget(lblMode, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Total Frames:"), panel), 2, 0);
    grid->addWidget(lblFrames, 2, 1);
    connect(cboSpeed, &QComboBox::activated, this, &frmVideo::cboSpeed_Click);
    connect(sldVideo, &QSlider::sliderReleased, this, &frmVideo::sldVideo_Click);
    // Covers clicks on the groove and the keys. The signal comes before the slider's value has
    // changed, so the handler is queued and reads the new value afterwards. Drag moves are left
    // out, since sliderReleased reports the end of a drag.
    connect(sldVideo, &QSlider::actionTriggered, this, [this](int action) {
        if (action != QAbstractSlider::SliderMove)
            QMetaObject::invokeMethod(this, &frmVideo::sldVideo_Click, Qt::QueuedConnection);
    });
    return panel;
}

// The object name is set for actionNamed, which is how other methods reach an item to enable or
// disable it.
QAction* frmVideo::addItem(QMenu* menu, const QString& name, const QString& caption, std::function<void()> slot)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, std::move(slot));
    return action;
}

// Searches the window's children at every depth and returns null for an unknown name. Callers use
// the result unchecked, so a name changed in buildMenus has to change at each caller too.
QAction* frmVideo::actionNamed(const QString& objectName) const
{
    return findChild<QAction*>(objectName);
}

void frmVideo::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    addItem(file, QStringLiteral("mnuOpen"), QStringLiteral("&Open"), [this] { mnuOpen_Click(); });
    file->addSeparator();
    addItem(file, QStringLiteral("mnuSaveAVI"), QStringLiteral("Save As AVI..."),
            [this] { mnuSaveAs_Click(kMovieAvi); });
    addItem(file, QStringLiteral("mnuSaveMPEG"), QStringLiteral("Save As MPEG..."),
            [this] { mnuSaveAs_Click(kMovieMpeg); });
    file->addSeparator();
    // close() leads to closeEvent, so leaving by the menu also stops a save and stores the
    // settings.
    addItem(file, QStringLiteral("mnuExit"), QStringLiteral("&Exit"), [this] { close(); });

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    // In the order of FrameEdit, because the loop index is the edit that mnuEdit_Click receives.
    const MenuItem edits[] = {{"mnuCopy", "Copy"},
                              {"mnuPaste", "Paste"},
                              {"mnuDelete", "Delete"},
                              {"mnuInsertFrame", "Insert Frame..."},
                              {"mnuReplaceFrame", "Replace Frame..."}};
    for (int i = 0; i < 5; ++i) {
        // Insert is 3, so the line falls between Delete and Insert Frame, ahead of the two edits
        // that ask for a picture file.
        if (i == Insert)
            edit->addSeparator();
        addItem(edit, QLatin1String(edits[i].name), QLatin1String(edits[i].caption), [this, i] { mnuEdit_Click(i); });
    }

    QMenu* frame = menuBar()->addMenu(QStringLiteral("&Frame"));
    addItem(frame, QStringLiteral("mnuBrightness"), QStringLiteral("&Brightness..."),
            [this] { mnuAdjust_Click(true); });
    addItem(frame, QStringLiteral("mnuContrast"), QStringLiteral("&Contrast..."), [this] { mnuAdjust_Click(false); });
    addItem(frame, QStringLiteral("mnuResize"), QStringLiteral("Resize..."), [this] { mnuResize_Click(); });
    frame->addSeparator();
    addItem(frame, QStringLiteral("mnuSaveFrameAs"), QStringLiteral("Save Frame As...."),
            [this] { cmdSaveFrame_Click(); });
    frame->addSeparator();
    addItem(frame, QStringLiteral("mnuPrintFrame"), QStringLiteral("Print Frame"), [this] { mnuPrintFrame_Click(); });

    QMenu* preferences = menuBar()->addMenu(QStringLiteral("&Preferences"));
    addItem(preferences, QStringLiteral("mnuAudioProperties"), QStringLiteral("Audio Properties"),
            [this] { mnuAudioProperties_Click(); });
    addItem(preferences, QStringLiteral("mnuVideoSettings"), QStringLiteral("Video Properties/Settings"),
            [this] { cmdVideoSettings_Click(); });
}

// Offered only while no save runs, whatever else (an Open, the live switch) offers them.
void frmVideo::enableSaveAs(bool on)
{
    on = on && !m_session.saving();
    actionNamed(QStringLiteral("mnuSaveAVI"))->setEnabled(on);
    actionNamed(QStringLiteral("mnuSaveMPEG"))->setEnabled(on);
}

// The window counts frames from 1 to count - 1 on the slider; the control from 0.
void frmVideo::afterLoad()
{
    const QSignalBlocker quiet(sldVideo);
    // A movie of 10 frames gives a slider from 1 to 9. The range is set before the value, because
    // the slider clamps: the control's frame 0 then shows as 1.
    sldVideo->setRange(1, m_session.lastFrame());
    sldVideo->setValue(LEADVid1().currentFrame());
    lblFrames->setText(QString::number(m_session.framesShown()));
}

// The slider and the total are refreshed whether or not the load succeeded; the session does the
// reporting, and atStart tells it which kind of load this was.
void frmVideo::loadMovie(const QString& path, bool atStart)
{
    m_session.loadMovie(path, atStart);
    afterLoad();
}

void frmVideo::mnuOpen_Click()
{
    const QString chosen = platform::fileDialogs().openFileName(
        this, QLatin1String(kOpenMovieTitle), m_services.currentFolder, DialogFilter(QLatin1String(kOpenMovieFilter)));
    // An empty name means the user cancelled: the loaded movie stays and only the window size is
    // set again.
    if (chosen.isEmpty()) {
        SizeToDisplay();
        return;
    }
    // The old movie is closed before movieFile takes the new name. That name must be in place
    // before chkLive_Click, which decides from it whether Save As is offered.
    m_session.closeMovie();
    movieFile = chosen;
    if (files::IsMediaFile(movieFile) && chkLive->isChecked()) {
        // Opening a movie leaves live mode. setChecked emits no clicked signal, so the switch is
        // made by the direct call.
        chkLive->setChecked(false);
        chkLive_Click();
    }
    enableSaveAs(SaveAsOffered(movieFile));
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Changing the list in code does not reach cboSpeed_Click, so the control is put back to
    // normal speed by a call of its own.
    cboSpeed->setCurrentIndex(kNormalSpeed);
    m_session.normalSpeed();
    loadMovie(movieFile, false);
    QGuiApplication::restoreOverrideCursor();
    // Comes after the load, because the new movie's natural size decides the window's height.
    SizeToDisplay();
}

// Showing the movie first takes a grabbed still off the screen. An empty mode text, from a frame
// button or a refusal, leaves the label as it was; the slider is set in either case, so it follows
// the frame buttons too.
void frmVideo::playbackButton(int button)
{
    showOnly(LEADVid1().videoWidget());
    if (const QString mode = m_session.playback(button); !mode.isEmpty())
        lblMode->setText(mode);
    const QSignalBlocker quiet(sldVideo);
    sldVideo->setValue(LEADVid1().currentFrame());
}

void frmVideo::sldVideo_Click()
{
    showOnly(LEADVid1().videoWidget());
    m_session.toFrame(sldVideo->value());
}

void frmVideo::cboSpeed_Click()
{
    m_session.setSpeed(cboSpeed->currentIndex());
}

// Insert and Replace need a picture, so the file is chosen and loaded before the movie is touched;
// a cancelled choice or a failed load ends here with no edit. The other edits pass an empty
// picture.
void frmVideo::mnuEdit_Click(int edit)
{
    QImage picture;
    if (edit == Insert || edit == Replace) {
        const std::optional<QString> chosen = m_services.imageDialogs->openImage(
            this, {QStringLiteral("Open Image"), m_services.currentFolder, QStringLiteral("All  (*.*)")});
        if (!chosen)
            return;
        platform::imaging::Image image;
        if (!image.load(*chosen)) {
            platform::messageBoxes().inform(this, ProgramTitle(), image.lastError());
            return;
        }
        picture = image.pixels();
    }
    m_session.edit(edit, picture);
}

void frmVideo::mnuAudioProperties_Click()
{
    AudProp properties(this);
    // Both sliders start from the movie's own values, because both are written back below even
    // when the user changes nothing.
    properties.Slider1->setValue(LEADVid1().volume());
    properties.Slider2->setValue(LEADVid1().balance());
    m_services.showModal(properties);
    // However it closed, the dialog still holds what the user set: nothing falls to zero.
    m_session.setAudio(properties.Slider1->value(), properties.Slider2->value());
}

void frmVideo::mnuSaveAs_Click(int format)
{
    // The menu items are disabled during a save, but the method is public and can be called
    // without them.
    if (m_session.saving()) {
        MessageBoxReport(this)(SaveRunningText());
        return;
    }
    const bool avi = format == kMovieAvi;
    // MPEG options are handed to the control before the save starts; an AVI save uses the
    // session's compressors instead.
    if (!avi)
        m_session.applyMpegOptions();
    const QString target = ChooseSaveName(
        this, avi ? QStringLiteral("Save As AVI") : QStringLiteral("Save As MPEG"), m_services.currentFolder,
        avi ? QStringLiteral("AVI Files|*.avi|") : QStringLiteral("MPEG Files|*.mpg|"),
        avi ? QStringLiteral("avi") : QStringLiteral("mpg"));
    if (target.isEmpty())
        return; // cancelled, or the file there is kept: nothing is written
    // Both callbacks run on the window's thread, so they may touch its widgets. The returned text
    // is only for a save refused at once; a later failure arrives through the second callback.
    const std::optional<QString> refused = m_session.startSave(
        target, format, [this](int written, int total) { showSaveState(SavingText(written, total)); },
        [this](std::optional<QString> failed) {
            // Done on success as well as failure, and before the message, so the commands are
            // already back when it appears.
            showSaving(false);
            if (failed)
                MessageBoxReport(this)(*failed);
        });
    if (refused) {
        MessageBoxReport(this)(*refused);
        return;
    }
    // Called only once the save has started: enableSaveAs asks saving(), and before the start it
    // would leave the items enabled.
    showSaving(true);
}

// While a save runs the window goes on; what would write the movie again or record over
// its file waits, and the mode line (the status line when live) counts the frames.
void frmVideo::showSaving(bool on)
{
    // Asks for the items as if no save ran; enableSaveAs itself holds them back while one does.
    // Only the Record button follows `on` directly.
    enableSaveAs(chkLive->isChecked() || SaveAsOffered(movieFile));
    cmdRecordVideo->setEnabled(!on);
    showSaveState(on ? SavingText(0, m_session.movie().frameCount()) : QString());
}

// The mode is read at each call, so the count moves to the other line if the user switches sides
// during a save. An empty text marks the end and clears the status line in live mode.
void frmVideo::showSaveState(const QString& text)
{
    if (chkLive->isChecked())
        Status->setText(text);
    else
        lblMode->setText(text.isEmpty() ? QStringLiteral("Stopped") : text); // the save stopped the movie
}

} // namespace media
