/*
 * Converts the main window's rectangle between pixels, which the program uses, and twips, which
 * the settings hold. The four values are read independently, so one bad entry falls back to its
 * own default and leaves the others alone.
 */
#include "trailbook/window/MainPlacement.h"

#include <QLocale>
#include <cmath>

#include "platform/settings/SettingsStore.h"

namespace trailbook {

namespace {

const QString kSection = QStringLiteral("Settings");

// The user's locale first (older stores were written in it), then the period, else the default.
int readPixels(const platform::SettingsStore& settings, const QString& key, double defaultTwips)
{
    const QString text = settings.get(kSection, key).trimmed();
    bool ok = false;
    double twips = QLocale().toFloat(text, &ok);
    if (!ok)
        twips = QLocale::c().toFloat(text, &ok);
    // Empty text fails both attempts. The finite test is separate because "inf" and "nan" parse
    // successfully and could not be rounded to a pixel.
    if (!ok || !std::isfinite(twips))
        twips = defaultTwips;
    return qRound(twips / kTwipsPerPixel);
}

} // namespace

QRect ReadMainPlacement(const platform::SettingsStore& settings)
{
    return QRect(readPixels(settings, QStringLiteral("MainLeft"), 10),
                 readPixels(settings, QStringLiteral("MainTop"), 10),
                 readPixels(settings, QStringLiteral("MainWidth"), 12000),
                 readPixels(settings, QStringLiteral("MainHeight"), 9000));
}

void WriteMainPlacement(platform::SettingsStore& settings, const QRect& pixels)
{
    // Named so that it lives until the function ends and spans all four writes.
    auto batch = settings.batch();
    // QString::number ignores the locale and writes a period, which the second attempt in
    // readPixels understands.
    settings.set(kSection, QStringLiteral("MainLeft"), QString::number(pixels.x() * kTwipsPerPixel));
    settings.set(kSection, QStringLiteral("MainTop"), QString::number(pixels.y() * kTwipsPerPixel));
    settings.set(kSection, QStringLiteral("MainWidth"), QString::number(pixels.width() * kTwipsPerPixel));
    settings.set(kSection, QStringLiteral("MainHeight"), QString::number(pixels.height() * kTwipsPerPixel));
}

} // namespace trailbook
