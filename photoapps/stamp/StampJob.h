#pragma once

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "photoapps/batch/BatchLoop.h"
#include "photoapps/batch/WrittenOutputs.h"

namespace photoapps::stamp {

/// The font and colour a run draws its texts in.
struct StampFont
{
    QString family = QStringLiteral("Arial");
    int points = 18;
    bool bold = false;
    bool italic = false;
    QColor colour = QColor(255, 255, 0);
};

/// What "&Start" fixes for the whole run.
struct StampChoices
{
    int dateOption = 0; ///< 0 the photo's own date, 1 typedDate, 2 (or -1) none
    QString typedDate;
    int gpsOption = -1; ///< 0 the photo's "Lat"/"Long" keywords, 1 typed, 2 (or -1) none
    QString typedLat;
    QString typedLong;
    bool moon = false;
    StampFont font;
    QString outputFolder;  ///< ends with "/"
    bool overwrite = true; ///< "Overwrite Image": off never replaces an existing file
};

/// What a photo offers the stamp: its EXIF date taken ("YYYY:MM:DD HH:MM:SS", empty when
/// it has none or is not taggable), its keyword text and its file's last change.
struct PhotoFacts
{
    QString dateTaken;
    QString keywordText;
    QDateTime modified;
};

/// A file date as the stamp shows it: the general date, without the time at midnight.
QString FileDateText(const QDateTime& when, const QLocale& locale);
/// The date text drawn near the lower right corner.
QString DateStampText(const StampChoices& choices, const PhotoFacts& facts, const QLocale& locale);
/// The position text drawn near the lower left corner.
QString GpsStampText(const StampChoices& choices, const PhotoFacts& facts);
/// The moon phase index of the photo's day: from its EXIF date (at midnight) when it has
/// one, else from its file date itself; empty when the EXIF date names no day.
std::optional<int> MoonIndexOf(const PhotoFacts& facts);

/// Draws the texts and the moon onto pixels (RGB32 or ARGB32); false with a reason when
/// the moon date cannot be read.
bool StampPixels(QImage& pixels, const StampChoices& choices, const PhotoFacts& facts, const QLocale& locale,
                 QString* error);

/// The stamp run with no window: every photo of the set loaded, stamped and written under
/// its own name into the output folder, in its own format and depth, its metadata carried.
class StampJob
{
public:
    StampJob(StampChoices choices, QLocale locale);

    /// One loaded photo; false with the reason when it could not be stamped or written. With
    /// written, an output the run has written already is refused (convert::SaveOutput).
    bool stamp(const QString& path, platform::imaging::Image& image, QString* error,
               WrittenOutputs* written = nullptr) const;
    BatchReport run(const QStringList& paths, const std::function<void(int)>& progress = {}) const;

private:
    StampChoices m_choices;
    QLocale m_locale;
};

} // namespace photoapps::stamp
