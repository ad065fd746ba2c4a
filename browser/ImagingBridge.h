#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace browser {

// The main window's only door to the imaging layer (platform/imaging). Everything the
// window needs from image files passes here, so the window never cares which decoder
// answers.

/// What the headers of an image file say about it.
struct PictureInfo
{
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int formatCode = 0;
};

/// When the photo was taken, as its EXIF stores it; empty when absent or unreadable.
QString ReadDateTaken(const QString& path);

/// Size, depth and format code from the file's headers; nullopt when it cannot be read.
std::optional<PictureInfo> ReadPictureInfo(const QString& path);

/// The picture scaled to fit inside box (aspect ratio kept); null when it cannot be read.
QImage LoadPreviewPicture(const QString& path, QSize box);

/// One thumbnail inside cell (aspect ratio kept); null when the file gives none.
QImage MakeThumbnailImage(const QString& path, QSize cell);

/// Makes the thumbnails of a list of files, decoding ahead on worker threads, and
/// hands them over on the owner's thread strictly in list order.
class ThumbnailSource : public QObject
{
    Q_OBJECT

public:
    explicit ThumbnailSource(QObject* parent = nullptr);
    ~ThumbnailSource() override;

    void start(const QStringList& paths, QSize cell);
    /// Stops handing over thumbnails; finished() still follows once.
    void cancel();
    bool isRunning() const;

signals:
    /// loaded is false for a file that gives no thumbnail (not an image, unreadable, corrupt).
    void thumbnailReady(int index, const QString& path, const QImage& image, bool loaded);
    void finished();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace browser
