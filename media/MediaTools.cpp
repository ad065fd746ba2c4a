/*
 * Opens the media windows, one function for each kind. They share one order of steps: a static
 * pointer finds a window that is already open and raises it, otherwise the media control is
 * created, and only with a working control is the window built, loaded and shown. If the control
 * cannot be created, its error text goes into a message box and no window appears. Windows with a
 * capture control are also set to be destroyed on closing.
 */
#include "media/MediaTools.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include "media/capture/frmVideoCapture.h"
#include "media/capture/frmVideoCaptureII.h"
#include "media/convert/frmVideoConvert.h"
#include "media/player/frmVideoPlayer.h"
#include "media/video/frmVideo.h"
#include "platform/media/common/AvControls.h"
#include "platform/media/common/GstControls.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/WindowPlacement.h"

namespace media {

namespace {

// A window whose control records is destroyed when it closes, so the control finishes
// the file there and then.
template <class Window> void showDeletedOnClose(Window* window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

} // namespace

void OpenVideoPlayer(QWidget* owner, const QString& currentFile)
{
    // QPointer becomes null by itself when the window is destroyed, by its owner or on closing, so
    // this static never points at a dead window and the next call builds a new one.
    static QPointer<frmVideoPlayer> player;
    if (platform::RaiseExisting(player))
        return;
    QString error;
    auto control = platform::media::CreateGstPlayControl(&error);
    if (!control) {
        platform::messageBoxes().inform(owner, QStringLiteral("Video Player"), error);
        return;
    }
    player = new frmVideoPlayer(std::move(control), owner);
    // Loading comes before show(), so the window first appears already filled.
    player->Form_Load(currentFile);
    player->show();
}

void OpenVideoConverter(QWidget* owner)
{
    static QPointer<frmVideoConvert> converter;
    if (platform::RaiseExisting(converter))
        return;
    QString error;
    auto control = platform::media::CreateAvConvertControl(&error);
    if (!control) {
        platform::messageBoxes().inform(owner, QStringLiteral("Video Converter"), error);
        return;
    }
    converter = new frmVideoConvert(std::move(control), owner);
    converter->Form_Load();
    converter->show();
}

void OpenVideoCaptureII(QWidget* owner)
{
    static QPointer<frmVideoCaptureII> window;
    if (platform::RaiseExisting(window))
        return;
    QString error;
    auto control = platform::media::CreateGstCaptureControl(&error);
    if (!control) {
        platform::messageBoxes().inform(owner, QStringLiteral("Video Capture"), error);
        return;
    }
    window = new frmVideoCaptureII(std::move(control), ExecDialogs(), owner);
    window->Form_Load();
    showDeletedOnClose(window.data());
}

void OpenVideoWindow(QWidget* owner, const QString& currentFile, const QString& currentFolder,
                     platform::SettingsStore& settings, platform::imaging::ImageDialogs& imageDialogs,
                     std::function<void(QWidget* owner, const QString& file)> printFrame)
{
    static QPointer<frmVideo> window;
    if (platform::RaiseExisting(window))
        return;
    QString error;
    auto movie = platform::media::CreateAvMovieControl(&error);
    // The capture control is only tried once the movie control exists. One test of `capture`
    // therefore covers both failures, and `error` still holds the text of the one that failed.
    auto capture = movie ? platform::media::CreateGstCaptureControl(&error) : nullptr;
    if (!capture) {
        platform::messageBoxes().inform(owner, QStringLiteral("Video"), error);
        return;
    }
    VideoWindowServices services;
    services.currentFile = currentFile;
    services.currentFolder = currentFolder;
    // The store and the dialogs are passed by address. The window is modeless and outlives this
    // call, so both objects must live at least as long as the window.
    services.settings = &settings;
    services.imageDialogs = &imageDialogs;
    services.printFrame = std::move(printFrame);
    window = new frmVideo(std::move(capture), std::move(movie), std::move(services), owner);
    window->Form_Load();
    showDeletedOnClose(window.data());
}

} // namespace media
