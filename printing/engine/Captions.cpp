/*
 * Produces the caption lines of a cell from a photo's keywords, name or date. CaptionText chooses
 * the source by kind and leaves the file reading to ReadImageKeyword and DateCaption.
 */
#include "printing/engine/Captions.h"

#include <QFileInfo>

#include "files/FileTypes.h"
#include "files/PathHelpers.h"
#include "metadata/keywords/KeywordText.h"
#include "metadata/keywords/KeywordTextFile.h"
#include "metadata/text/ExifDate.h"
#include "platform/imaging/metadata/CommentSlots.h"
#include "platform/imaging/metadata/SlotNumbers.h"
#include "platform/text/GeneralDate.h"

namespace printing {

bool IsPrintableImage(const QString& path)
{
    const QString upper = path.toUpper();
    for (const char* extension : {".TIF", ".PNG", ".JPG", ".GIF"})
        if (upper.contains(QLatin1String(extension)))
            return true;
    return false;
}

QString ReadImageKeyword(const QString& path, const QString& keyword)
{
    if (!IsPrintableImage(path))
        return {};
    return metadata::GetKeywordValue(keyword, metadata::ReadKeywordText(path), false);
}

QString DateCaption(const QString& path)
{
    // An empty slot falls through to the file date, so a taggable photo without a taken date still
    // gets a caption.
    if (files::IsTaggableImage(path)) {
        const QString taken = platform::imaging::ReadComment(path, 0, platform::imaging::kDateTakenSlot);
        if (!taken.isEmpty())
            return metadata::FormatExifDateTime(taken);
    }
    return platform::FormatGeneralDate(QFileInfo(path).lastModified());
}

// The codes are compared exactly, so 1.5 matches no kind and gives "". Kinds 3 and 5 ignore the
// flag.
QString CaptionText(float kind, const QString& text, bool on, const QString& path)
{
    if (kind == 0)
        return on ? text : QString();
    if (kind == 1)
        return on ? ReadImageKeyword(path, text) : QString();
    if (kind == 2) {
        if (!on)
            return {};
        const QString value = ReadImageKeyword(path, text);
        // The label is dropped along with a missing value: "Place" gives "Place = Rome" or
        // nothing, never "Place = ".
        return value.isEmpty() ? QString() : text + QStringLiteral(" = ") + value;
    }
    if (kind == 3)
        return files::FileNameOfPath(path);
    if (kind == 5)
        return DateCaption(path);
    return {};
}

} // namespace printing
