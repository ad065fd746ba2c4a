/*
 * Stamps a set of photos with a date, a position and a moon icon and saves the results to an
 * output folder. Control runs from run through RunBatch to stamp, which collects a photo's facts,
 * draws on a 32-bit copy of its pixels and saves only when the drawing succeeded. The text
 * builders return an empty string for "nothing to draw", so a switched-off option needs no flag of
 * its own. The record of written outputs is the one piece of state the photos of a run share.
 */
#include "photoapps/stamp/StampJob.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>

#include "files/FileTypes.h"
#include "files/PathHelpers.h"
#include "metadata/keywords/KeywordText.h"
#include "metadata/keywords/KeywordTextFile.h"
#include "metadata/text/ExifDate.h"
#include "photoapps/convert/OutputSave.h"
#include "photoapps/moon/MoonPhase.h"
#include "photoapps/stamp/MoonIcons.h"
#include "photoapps/stamp/StampTables.h"
#include "platform/imaging/Image.h"
#include "platform/imaging/metadata/CommentSlots.h"
#include "platform/text/GeneralDate.h"

namespace photoapps::stamp {

namespace {

constexpr int kStampQuality = 25;
// Wider than kTextLeft to leave room for the moon: the text ends 50 pixels from the right edge and
// the moon is placed 40 from it, so 10 pixels stay between.
constexpr int kTextRightMargin = 50;
constexpr int kTextLeft = 10;
constexpr int kTextBottomMargin = 10;
constexpr int kMoonRight = 40;
constexpr int kMoonBottom = 45;

enum class Corner
{
    LowerLeft,
    LowerRight
};

void drawText(QImage& pixels, const QString& text, const StampFont& style, Corner corner)
{
    if (text.isEmpty())
        return;
    QFont font(style.family);
    // Set in pixels, not points, so the height does not depend on the image's resolution: the
    // default 18 points become 24 pixels.
    font.setPixelSize(PixelSizeOfPoints(style.points));
    font.setBold(style.bold);
    font.setItalic(style.italic);
    const QFontMetrics metrics(font);
    const int tw = metrics.horizontalAdvance(text), th = metrics.height();
    // At width 1000 a text 200 wide starts at 750 and ends at 950. A text wider than the width
    // less 50 gets a negative x, and its beginning falls outside the image.
    const int x = corner == Corner::LowerRight ? pixels.width() - (tw + kTextRightMargin) : kTextLeft;
    const int y = pixels.height() - (th + kTextBottomMargin);
    // The painter ends when this function returns, so it no longer holds the pixels when the next
    // text or the moon is added.
    QPainter painter(&pixels);
    painter.setFont(font);
    painter.setPen(style.colour);
    painter.drawText(QRect(x, y, tw, th), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

PhotoFacts factsOf(const QString& path, const platform::imaging::Image& image)
{
    PhotoFacts facts;
    facts.modified = QFileInfo(path).lastModified();
    // For other files dateTaken stays empty, which sends both the date text and the moon to the
    // file date.
    if (files::IsTaggableImage(path)) {
        facts.dateTaken = image.comment(platform::imaging::kDateTakenSlot);
        facts.keywordText = metadata::ReadKeywordText(path);
    }
    return facts;
}

} // namespace

QString FileDateText(const QDateTime& when, const QLocale& locale)
{
    if (when.time() == QTime(0, 0))
        return locale.toString(when.date(), QLocale::ShortFormat);
    return platform::FormatGeneralDate(when, locale);
}

QString DateStampText(const StampChoices& choices, const PhotoFacts& facts, const QLocale& locale)
{
    // Option 0 prefers the EXIF date and takes the file date only when there is none; a typed date
    // is drawn exactly as entered.
    switch (choices.dateOption) {
    case 0:
        return facts.dateTaken.isEmpty() ? FileDateText(facts.modified, locale)
                                         : metadata::FormatExifDateTime(facts.dateTaken);
    case 1:
        return choices.typedDate;
    default:
        return {};
    }
}

QString GpsStampText(const StampChoices& choices, const PhotoFacts& facts)
{
    switch (choices.gpsOption) {
    case 0: {
        const QString lat = metadata::GetKeywordValue(QStringLiteral("Lat"), facts.keywordText);
        const QString lon = metadata::GetKeywordValue(QStringLiteral("Long"), facts.keywordText);
        // Half a position is not drawn: without either keyword the whole text is dropped.
        if (lat.isEmpty() || lon.isEmpty())
            return {};
        return QStringLiteral("LAT=") + lat + QStringLiteral("   LONG=") + lon;
    }
    case 1:
        return QStringLiteral("Lat: ") + choices.typedLat + QStringLiteral("   Long: ") + choices.typedLong;
    default:
        return {};
    }
}

std::optional<int> MoonIndexOf(const PhotoFacts& facts)
{
    // The file date is taken as the date value it is, never through a locale's date text,
    // so no short-date form can make a photo lose its stamp.
    const std::optional<double> day = facts.dateTaken.isEmpty()
        ? std::optional<double>(moon::DateValue(facts.modified))
        : moon::ParseDateText(metadata::FormatExifDate(facts.dateTaken), QStringLiteral("mdy"));
    // Only an EXIF date can end here, as the file date always yields a value. There is no second
    // try with the file date.
    if (!day)
        return std::nullopt;
    return moon::MoonPhaseIndex(*day);
}

bool StampPixels(QImage& pixels, const StampChoices& choices, const PhotoFacts& facts, const QLocale& locale,
                 QString* error)
{
    // The texts go on before the moon's date is checked, so after a false return pixels may
    // already be changed and must be discarded.
    drawText(pixels, DateStampText(choices, facts, locale), choices.font, Corner::LowerRight);
    drawText(pixels, GpsStampText(choices, facts), choices.font, Corner::LowerLeft);
    if (!choices.moon)
        return true;
    const std::optional<int> phase = MoonIndexOf(facts);
    if (!phase) {
        if (error)
            *error = QStringLiteral("the date taken \"%1\" names no day").arg(facts.dateTaken);
        return false;
    }
    // In a 1000 by 800 image the icon's position is (960, 755).
    AddSaturating(pixels, MoonIcon(*phase), pixels.width() - kMoonRight, pixels.height() - kMoonBottom);
    return true;
}

StampJob::StampJob(StampChoices choices, QLocale locale)
    : m_choices(std::move(choices))
    , m_locale(std::move(locale))
{
}

bool StampJob::stamp(const QString& path, platform::imaging::Image& image, QString* error,
                     WrittenOutputs* written) const
{
    const int bits = image.bitsPerPixel(), format = image.formatCode();
    // StampPixels expects one of these two formats; alpha is kept where the photo has it.
    QImage pixels = image.pixels().convertToFormat(image.pixels().hasAlphaChannel() ? QImage::Format_ARGB32
                                                                                    : QImage::Format_RGB32);
    // Leaving before setPixels keeps the loaded image as it was and writes nothing.
    if (!StampPixels(pixels, m_choices, factsOf(path, image), m_locale, error))
        return false;
    image.setPixels(pixels, bits);
    // The image carries its own file's metadata from the load: the stamp adds none.
    convert::SaveRequest request;
    request.formatCode = format;
    request.bitsPerPixel = bits;
    request.quality = kStampQuality;
    request.replaceExisting = m_choices.overwrite;
    request.written = written;
    // Plain joining, hence the rule that outputFolder ends with "/": "out/" and "a.jpg" give
    // "out/a.jpg".
    return convert::SaveOutput(image, m_choices.outputFolder + files::FileNameOfPath(path), request, error);
}

BatchReport StampJob::run(const QStringList& paths, const std::function<void(int)>& progress) const
{
    BatchSteps steps;
    steps.started = [&](int index, const QString&) {
        // progress is empty by default, and calling an empty std::function throws.
        if (progress)
            progress(index);
    };
    // Declared outside the step so that it lasts for the whole run: two photos of the same name
    // from different folders lead to the same output path, and the second is refused.
    WrittenOutputs outputs;
    steps.process = [this, &outputs](const QString& path, platform::imaging::Image& image, QString* error) {
        return stamp(path, image, error, &outputs);
    };
    return RunBatch(paths, steps);
}

} // namespace photoapps::stamp
