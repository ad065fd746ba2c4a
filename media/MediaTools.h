#pragma once

class QString;
class QWidget;

namespace media {

/// The media windows open modeless, owned by `owner`, one instance each.

/// Opens the media player for `currentFile`, or brings the open one to the front.
void openVideoPlayer(QWidget* owner, const QString& currentFile);
/// Opens the audio/video converter, or brings the open one to the front.
void openVideoConverter(QWidget* owner);

} // namespace media
