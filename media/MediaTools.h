#pragma once

#include <functional>

class QString;
class QWidget;

namespace platform {
class SettingsStore;
}
namespace platform::imaging {
class ImageDialogs;
}

namespace media {

/// The media windows open modeless, owned by `owner`, one instance each. A window that
/// records finishes its file when it closes.

/// Opens the media player for `currentFile`, or brings the open one to the front.
void OpenVideoPlayer(QWidget* owner, const QString& currentFile);
/// Opens the audio/video converter, or brings the open one to the front.
void OpenVideoConverter(QWidget* owner);
/// Opens the capture window ("Capture Video"), or brings the open one to the front.
void OpenVideoCaptureII(QWidget* owner);
/// Opens the capture/play window ("Video Capture/Player") for `currentFile`, or brings the
/// open one to the front. The window keeps its settings in `settings`.
void OpenVideoWindow(QWidget* owner, const QString& currentFile, const QString& currentFolder,
                     platform::SettingsStore& settings, platform::imaging::ImageDialogs& imageDialogs,
                     std::function<void(QWidget* owner, const QString& file)> printFrame = {});

} // namespace media
