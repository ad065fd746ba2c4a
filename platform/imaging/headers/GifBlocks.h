#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace platform::imaging {

struct GifSummary
{
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0; ///< of the global colour table (or the first local one)
    int frameCount = 0;
    QString comment; ///< the first comment extension
};

/// Walks the GIF's blocks without decoding image data; bounded by the file's size.
std::optional<GifSummary> ParseGif(const QByteArray& gif);

/// The file with all comment extensions replaced by one holding the text (none for an
/// empty text), placed before the first image; image data copied byte for byte.
QByteArray RewriteGifComment(const QByteArray& gif, const QString& comment, QString* error);

} // namespace platform::imaging
