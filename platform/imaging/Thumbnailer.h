#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>

class QThreadPool;

namespace platform::imaging {

enum class ThumbnailStatus
{
    Loaded,
    NotAnImage,
    Unreadable,
    Corrupt
};

struct Thumbnail
{
    QImage image; ///< fits inside the cell with the image's aspect ratio; null unless Loaded
    ThumbnailStatus status = ThumbnailStatus::Unreadable;
};

/// A thumbnail for a cell of the given size: JPEGs decode at reduced scale or from their
/// embedded EXIF thumbnail when that is large enough and of the same shape. Pictures
/// smaller than the cell keep their size.
Thumbnail MakeThumbnail(const QString& path, QSize cell);

enum class ThumbnailSource
{
    EmbeddedOrScaled,
    ScaledOnly
};
/// The same, choosing whether an embedded EXIF thumbnail may serve (benchmarks compare).
Thumbnail MakeThumbnail(const QString& path, QSize cell, ThumbnailSource source);

/// Thumbnails of a listing, decoded ahead on a private worker pool and delivered on the
/// owner's thread strictly in listing order.
class Thumbnailer : public QObject
{
    Q_OBJECT
public:
    explicit Thumbnailer(QObject* parent = nullptr, int workerCount = 0);
    ~Thumbnailer() override;

    /// Starts a new listing (cancelling any running one).
    void start(const QStringList& paths, QSize cell);
    /// Stops: no thumbnailReady or finished of the cancelled listing arrives afterwards.
    void cancel();
    bool isRunning() const;

signals:
    void thumbnailReady(int index, const QString& path, const platform::imaging::Thumbnail& thumbnail);
    void finished();

private:
    struct State;
    void deliverReady(const std::shared_ptr<State>& state);
    QThreadPool* m_pool;
    std::shared_ptr<State> m_state;
};

} // namespace platform::imaging

Q_DECLARE_METATYPE(platform::imaging::Thumbnail)
