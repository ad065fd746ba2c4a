/*
 * Checks the three typed number fields one by one and copies the good ones into the caller's
 * values. Each refused field adds a line to the returned text and leaves its value alone, so one
 * call can both change values and report refusals.
 */
#include "browser/preferences/PreferenceValues.h"

#include <QStringList>

namespace browser::preferences {

namespace {

// A whole number within [low, high], blanks around it allowed.
bool wholeNumber(const QString& text, int low, int high, int* value)
{
    bool ok = false;
    // Read as 64 bits and compared before narrowing, so 70000 typed as a width is refused by the
    // range and never reaches the 16-bit cast.
    const qlonglong number = text.trimmed().toLongLong(&ok);
    if (!ok || number < low || number > high)
        return false;
    *value = int(number);
    return true;
}

} // namespace

QString TakeNumbers(const NumberTexts& typed, PreferenceValues& values)
{
    QStringList refused;
    int number = 0;
    if (wholeNumber(typed.thumbnailWidth, 1, kMaxThumbnailSide, &number))
        values.thumbnailWidth = qint16(number);
    else
        refused << QStringLiteral("Thumbnail Image Width must be a whole number from 1 to %1.").arg(kMaxThumbnailSide);
    if (wholeNumber(typed.thumbnailHeight, 1, kMaxThumbnailSide, &number))
        values.thumbnailHeight = qint16(number);
    else
        refused << QStringLiteral("Thumbnail Image Height must be a whole number from 1 to %1.").arg(kMaxThumbnailSide);
    if (wholeNumber(typed.jpegQuality, 0, kMaxJpegFactor, &number))
        values.jpegQuality = number;
    else
        refused << QStringLiteral("JPEG Image Compression must be a whole number from 0 to %1.").arg(kMaxJpegFactor);
    return refused.join(QLatin1Char('\n'));
}

} // namespace browser::preferences
