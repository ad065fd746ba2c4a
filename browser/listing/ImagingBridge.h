#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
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
/// Taken from (and kept in) the desktop's thumbnail cache when the box fits its sizes.
/// A decode: for a job, off the window's thread.
QImage LoadPreviewPicture(const QString& path, QSize box);

/// One thumbnail inside cell (aspect ratio kept); null when the file gives none.
QImage MakeThumbnailImage(const QString& path, QSize cell);

/// What the thumbnail maker gave for one listed file.
struct ListedFile
{
    QImage image;           ///< null unless loaded
    bool loaded = false;    ///< false for a file that gives no thumbnail (not an image, unreadable, corrupt)
    bool factsRead = false; ///< readable and keywordText come from the same opening as the thumbnail
    bool readable = false;  ///< the headers could be read
    QString keywordText;    ///< the description as stored
    QByteArray encoded;     ///< image as a small encoded file, for the view to keep
};

/// One file's cell made again as a listing makes it: the same picture, taken from the
/// desktop's thumbnail cache when that holds the file as it is now, with its small encoded
/// file. A decode: for a job, off the window's thread.
ListedFile MakeListedCell(const QString& path, QSize cell);

/// A thumbnail as the small encoded file a view keeps (made on the thumbnail maker's
/// workers for a listing; this for the pictures a view gets otherwise).
QByteArray EncodeCellPicture(const QImage& picture);

/// Makes the thumbnails of a list of files, decoding ahead on worker threads, and
/// hands them over on the owner's thread strictly in list order.
class ThumbnailSource : public QObject
{
    Q_OBJECT

public:
    explicit ThumbnailSource(QObject* parent = nullptr);
    ~ThumbnailSource() override;

    /// Whether a listing wants a file's picture, from its path, keyword text and whether
    /// its headers could be read; runs on the workers.
    using Wanted = std::function<bool(const QString& path, const QString& keywordText, bool readable)>;
    /// withFacts: each file's keyword text comes with its thumbnail (the search filter
    /// needs it). With wanted, the text is first read from the file's head alone, and a
    /// file wanted turns away comes with its text and no picture: never opened for its
    /// picture, never decoded.
    void start(const QStringList& paths, QSize cell, bool withFacts = false, Wanted wanted = {});
    /// Stops handing over thumbnails; finished() still follows once.
    void cancel();
    bool isRunning() const;
    /// The files first to last (indices of the started list) came into view: they are made
    /// before the rest, and each comes as thumbnailAhead once made.
    void prefer(int first, int last);
    /// Called on a worker as it takes a file, before reading it, with the turn at which it
    /// was taken (checks of the order of work).
    void setWorkHook(std::function<void(int index, int turn)> hook);

signals:
    void thumbnailReady(int index, const QString& path, const browser::ListedFile& file);
    /// A preferred file's picture, made before its turn: shown early, handed over again in turn.
    void thumbnailAhead(int index, const browser::ListedFile& file);
    void finished();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace browser
