#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "platform/imaging/headers/ImageInfo.h"

class QThreadPool;
class QTimer;

namespace platform::imaging {

enum class ThumbnailStatus
{
    Loaded,
    NotAnImage,
    Unreadable,
    Corrupt,
    Unwanted ///< not decoded: the listing's filter turned the file away on its facts
};

struct Thumbnail
{
    QImage image; ///< fits inside the cell with the image's aspect ratio; null unless Loaded
    ThumbnailStatus status = ThumbnailStatus::Unreadable;
    /// Filled only by the listing's reads (MakeListingThumbnail, a Thumbnailer reading facts):
    std::optional<ImageInfo> info; ///< the header facts
    QString keywordText;           ///< the description (comment slot 3)
    /// Filled only by a Thumbnailer: the picture as a small encoded file (EncodeCellPicture),
    /// made on the worker so that a listing keeps it without encoding on its own thread.
    QByteArray encoded;
};

/// A cell's picture as a small encoded file for a listing to keep (a few KB): JPEG, or PNG
/// for a picture with transparency; empty for a null picture.
QByteArray EncodeCellPicture(const QImage& picture);

class OpenedPhoto;

/// A thumbnail for a cell of the given size: JPEGs decode at reduced scale or from their
/// embedded EXIF thumbnail when that is large enough and of the same shape, TIFFs a band
/// at a time into the small picture. Pictures smaller than the cell keep their size. A
/// file whose decode would pass kThumbnailDecodeBudget is Unreadable, never allocated.
Thumbnail MakeThumbnail(const QString& path, QSize cell);

enum class ThumbnailSource
{
    EmbeddedOrScaled,
    ScaledOnly
};
/// The same, choosing whether an embedded EXIF thumbnail may serve (benchmarks compare).
Thumbnail MakeThumbnail(const QString& path, QSize cell, ThumbnailSource source);
Thumbnail MakeThumbnail(OpenedPhoto& photo, QSize cell, ThumbnailSource source = ThumbnailSource::EmbeddedOrScaled);

class ThumbnailCache;

enum class ListingReads
{
    ThumbnailOnly,
    ThumbnailAndFacts ///< also Thumbnail::info and keywordText
};
/// Whether a listing wants a file's picture, judged on its path, its keyword text and
/// whether its headers read as an image, before the file is opened for its picture.
/// Called on the worker threads.
using ListingFilter = std::function<bool(const QString& path, const QString& keywordText, bool readable)>;

/// A listing's one read of a file: its thumbnail (taken from the cache when it holds a
/// current one, else made at the cache's size and kept there), and with ThumbnailAndFacts
/// its header facts and keyword text, from one opening. cache may be null. With
/// ThumbnailAndFacts and a filter, the keyword text comes first, from one read of the file's
/// head, and a file the filter turns away is Unwanted: never opened for its picture, never
/// decoded, never put into the cache.
Thumbnail MakeListingThumbnail(const QString& path, QSize cell, const ThumbnailCache* cache = nullptr,
                               ListingReads reads = ListingReads::ThumbnailAndFacts, const ListingFilter& wanted = {});
/// Adds the header facts and keyword text of an opened file to a thumbnail.
void ReadListingFacts(OpenedPhoto& photo, Thumbnail& thumbnail);

/// A decoded picture fitted into the cell: Corrupt for a null picture, Unreadable when the
/// scaled copy cannot be made (out of memory), else Loaded.
Thumbnail FitThumbnail(const QImage& decoded, QSize cell);

/// Thumbnails of a listing, decoded ahead on a private worker pool and delivered on the
/// owner's thread strictly in listing order. The workers take files in listing order, so
/// the first screen is made first on every worker; files asked for with prefer() are taken
/// before the rest, and each of them is also handed over ahead of its turn.
class Thumbnailer : public QObject
{
    Q_OBJECT
public:
    explicit Thumbnailer(QObject* parent = nullptr, int workerCount = 0);
    ~Thumbnailer() override;

    /// Keeps and takes thumbnails in the desktop's thumbnail cache (none unless set).
    void setCache(std::shared_ptr<const ThumbnailCache> cache);
    /// Whether each thumbnail also carries the file's facts and keyword text (read from the
    /// same opening); off unless set.
    void setReads(ListingReads reads);
    /// With ThumbnailAndFacts: files the filter turns away come as Unwanted, undecoded
    /// (none is turned away unless set).
    void setFilter(ListingFilter wanted);
    /// Called on a worker as it takes a file, before anything is read, with the file's
    /// index and the turn at which it was taken (0, 1, ... in the order of taking), for
    /// checks of the order of work; none unless set.
    using WorkHook = std::function<void(int index, int turn)>;
    void setWorkHook(WorkHook hook);
    /// Starts a new listing (cancelling any running one).
    void start(const QStringList& paths, QSize cell);
    /// The files first to last (listing indices) are made before every other file not yet
    /// taken, in place of those asked for before: the cells that came into view. Each of
    /// them comes as thumbnailAhead once made, and later as thumbnailReady in its turn.
    void prefer(int first, int last);
    /// Stops: no thumbnailReady or finished of the cancelled listing arrives afterwards.
    void cancel();
    bool isRunning() const;

signals:
    void thumbnailReady(int index, const QString& path, const platform::imaging::Thumbnail& thumbnail);
    /// A preferred file made before its turn in listing order (a picture to show early).
    void thumbnailAhead(int index, const QString& path, const platform::imaging::Thumbnail& thumbnail);
    void finished();

private:
    struct State;
    static void work(const std::shared_ptr<State>& state, Thumbnailer* owner);
    void postDelivery(const std::shared_ptr<State>& state);
    void deliverReady(const std::shared_ptr<State>& state);
    void deliverAhead(const std::shared_ptr<State>& state);
    QThreadPool* m_pool;
    QTimer* m_nextTurn;
    std::shared_ptr<State> m_state;
    std::shared_ptr<const ThumbnailCache> m_cache;
    ListingReads m_reads = ListingReads::ThumbnailOnly;
    ListingFilter m_filter;
    WorkHook m_workHook;
};

} // namespace platform::imaging

Q_DECLARE_METATYPE(platform::imaging::Thumbnail)
