#pragma once

class QString;
class QWidget;

namespace media {

/// Registers the media player as the browser's double-click target for media files;
/// the windows open modeless, owned by `owner`, one instance each.
void registerMediaTools(QWidget* owner);

/// Opens the media player for `currentFile`, or brings the open one to the front.
void openVideoPlayer(QWidget* owner, const QString& currentFile);
/// Opens the audio/video converter, or brings the open one to the front.
void openVideoConverter(QWidget* owner);

} // namespace media
