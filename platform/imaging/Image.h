#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>

#include "platform/imaging/metadata/SlotValue.h"

namespace platform::imaging {

class DecodeBuffers;
class MetadataBlock;
enum class ChromaSampling;
enum class JpegPixels;

/// Raised by a failing operation of an Image whose method errors are switched on.
class ImagingError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// The held image of the kit's image control: pixels, the file facts of the last load, and
/// the metadata the next save writes.
///
/// load() takes the loaded file's whole metadata block (EXIF, IPTC, XMP, ICC, PNG text, GIF
/// comments) into the image; setComment() overrides single values of it; save() writes the
/// pixels with that block through a temporary file and a rename. Loading another file
/// replaces the block, so no text of one file reaches another.
///
/// Failures return false and leave lastError(). With methodErrors() on they also throw
/// ImagingError; while it is off (the default) nothing is thrown.
/// Copying an Image copies the bitmap and its metadata (the control's image handle).
class Image
{
public:
    Image();
    ~Image();
    Image(const Image&);
    Image& operator=(const Image&);
    Image(Image&&) noexcept;
    Image& operator=(Image&&) noexcept;

    /// What load() makes of a file whose data end early or are corrupt.
    enum class Damaged
    {
        Refuse, ///< a failed load: nothing made up is ever taken for the photo
        Keep    ///< loads what could be decoded and says so in damage(), for showing it
    };

    /// bitsPerPixel 0 keeps the file's depth; page counts from 0.
    bool load(const QString& path, int bitsPerPixel = 0, int page = 0, int pageCount = 1,
              Damaged damaged = Damaged::Refuse);
    /// load() of the first page at the file's depth, for work that shrinks the picture to
    /// atLeast or less: a JPEG is decoded at the smallest DCT scale whose picture still
    /// covers atLeast, every other file (and an invalid atLeast) whole. Metadata and
    /// damage handling are load()'s. With buffers, a JPEG is decoded into memory from
    /// there (DecodeBuffers) instead of new memory.
    bool loadAtLeast(const QString& path, QSize atLeast, Damaged damaged = Damaged::Refuse,
                     DecodeBuffers* buffers = nullptr);
    /// load() of the first page at the file's depth for a picture that is shown: a colour
    /// JPEG's pixels come as RGBX8888, which Qt smooth-scales as it is (from RGB888 it first
    /// makes a whole RGB32 copy, for a 12-MP photo the larger part of showing it reduced) and
    /// converts to every other format as it converts RGB888. Pixel values, bitsPerPixel(),
    /// every edit's result and what every save writes are load()'s; a third more memory.
    bool loadForDisplay(const QString& path, Damaged damaged = Damaged::Refuse);
    /// The loaded picture's size in its file: the pixels' size unless loadAtLeast() decoded
    /// them smaller, until setPixels() gives pixels of another size.
    QSize fileSize() const { return m_fileSize; }
    /// After a load that kept a damaged file, what is wrong with it; empty for a whole one.
    QString damage() const { return m_damage; }
    /// formatCode from FormatCodes.h; bitsPerPixel 0 keeps the image's depth; qualityFactor
    /// is the kit's (see Quality.h); multiPage appends a page to an existing TIFF. Saving
    /// over the multi-page TIFF the image was loaded from replaces the loaded page and keeps
    /// the others. A JPEG saved in the format code it was loaded with keeps its chroma
    /// sampling where that is finer than the code names (the EXIF codes name only 4:2:2
    /// and 4:1:1).
    bool save(const QString& path, int formatCode, int bitsPerPixel, int qualityFactor, bool multiPage = false);
    /// save() with a thumbnail stamp of at most stampWidth x stampHeight embedded as the EXIF
    /// thumbnail of a JPEG; other formats have no separate place for one and are saved plain.
    bool saveWithStamp(const QString& path, int formatCode, int bitsPerPixel, int qualityFactor, int stampWidth,
                       int stampHeight, int stampBitsPerPixel);

    /// Sets one slot for the next save; an empty text clears it. Text for a numeric slot is
    /// read back in the form SlotValue::toText() writes.
    void setComment(int slot, const QString& text);
    void setCommentValue(int slot, const SlotValue& value);
    QString comment(int slot) const;
    SlotValue commentValue(int slot) const;
    /// Drops every carried field, values and all.
    void clearComments();

    bool isNull() const { return m_image.isNull(); }
    void clear();
    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }
    int bitsPerPixel() const { return m_bitsPerPixel; }
    int formatCode() const { return m_formatCode; }
    int pageCount() const { return m_pageCount; }
    QString path() const { return m_path; }

    /// The pixels, for the image operations and painting.
    const QImage& pixels() const { return m_image; }
    /// Replaces the pixels (after an operation); bitsPerPixel 0 derives it from the QImage.
    void setPixels(const QImage& image, int bitsPerPixel = 0);

    void setMethodErrors(bool on) { m_methodErrors = on; }
    QString lastError() const { return m_lastError; }
    /// Records a failed step of an operation as lastError() (thrown with method errors on);
    /// always false.
    bool fail(const QString& message);

private:
    bool loadPage(const QString& path, int bitsPerPixel, int page, Damaged damaged, QSize atLeast,
                  JpegPixels jpegPixels, DecodeBuffers* buffers = nullptr);
    bool saveFile(const QString& path, int formatCode, int bitsPerPixel, int qualityFactor, int stampWidth,
                  int stampHeight, int stampBitsPerPixel, bool multiPage);
    MetadataBlock& metadataForWrite();
    /// The chroma sampling a JPEG save in formatCode keeps from the loaded file, if any.
    std::optional<ChromaSampling> keptSampling(int formatCode) const;

    QImage m_image;
    int m_bitsPerPixel = 0;
    int m_formatCode = 0;
    int m_pageCount = 0;
    int m_page = 0;
    QSize m_fileSize;
    QString m_path;
    QString m_damage;
    int m_loadedSampling = -1;                 ///< a loaded JPEG's ChromaSampling, -1 for other files
    std::shared_ptr<MetadataBlock> m_metadata; // shared until written (copy on write)
    bool m_methodErrors = false;
    QString m_lastError;
};

} // namespace platform::imaging
