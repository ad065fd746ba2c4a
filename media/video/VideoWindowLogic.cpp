/*
 * Holds the decisions and texts of the video window as free functions without widgets: how it
 * starts for a file, what its messages say, which name a saved frame gets and where the picture
 * goes. Its settings pass through LoadVideoSettings and SaveVideoSettings, which have to agree on
 * section, keys and number format.
 */
#include "media/video/VideoWindowLogic.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include "files/FileTypes.h"
#include "media/common/NumberText.h"
#include "platform/settings/SettingsStore.h"

namespace media {

namespace {

const QString kSection = QStringLiteral("VideoSettings");

// A missing key yields the text "180", and text that does not parse, such as "abc", yields 180 as
// well. The number is read in the system locale.
int twipsOf(const platform::SettingsStore& store, const QString& key)
{
    bool ok = false;
    const double value = QLocale::system().toDouble(store.get(kSection, key, QStringLiteral("180")), &ok);
    return ok ? int(RoundHalfEven(value)) : 180;
}

} // namespace

// The position in this table is the speed index: kNormalSpeed is 3 and must keep pointing at the
// 1.0 entry.
const SpeedEntry kSpeeds[7]
    = {{"1/4X - Slower", 0.25}, {"1/3X - Slower", 0.33}, {"1/2X - Slower", 0.5}, {"Normal", 1.0},
       {"2X - Faster", 2.0},    {"3X - Faster", 3.0},    {"4X - Faster", 4.0}};

StartChoice ChooseStart(const QString& currentFile)
{
    // QuickTime files start live just like files that are not media; only the remaining media
    // files are loaded as movies.
    if (files::IsMovFile(currentFile) || !files::IsMediaFile(currentFile))
        return {true, false};
    return {false, files::IsMpegFile(currentFile)};
}

bool SaveAsOffered(const QString& movieFile)
{
    return !files::IsMpegFile(movieFile);
}

QString StartLoadErrorText(int number, const QString& path)
{
    // The path goes in last, so a percent sign in it is not taken for a placeholder.
    return QStringLiteral("Error: %1Error Loading: %2").arg(number).arg(path);
}

QString OpenErrorText(int number)
{
    return QStringLiteral("Error: %1 during load!").arg(number);
}

QString SaveErrorText(int number, const QString& path)
{
    return QStringLiteral("Error: %1 saving %2").arg(number).arg(path);
}

QString SavingText(int written, int total)
{
    return QStringLiteral("Saving frame %1 of %2 (Esc stops)").arg(written).arg(total);
}

QString SaveRunningText()
{
    return QStringLiteral("The movie is still being saved; wait for it, or press Esc to stop it.");
}

QString ProposedFrameName(const QString& movieFile, int frame, const QString& folder)
{
    if (movieFile.isEmpty())
        return QDir(folder).filePath(QStringLiteral("Capture_frame.jpg"));
    // Only the last extension is dropped: "my.clip.avi" at frame 12 gives "my.clip_frame12.jpg"
    // beside the movie.
    const QFileInfo movie(movieFile);
    return movie.dir().filePath(QStringLiteral("%1_frame%2.jpg").arg(movie.completeBaseName()).arg(frame));
}

// The height is fixed and the width follows, with fractions cut off: a 640x480 picture above a
// strip at 100 is 133 wide. Unknown sizes return early, before the divisions.
std::optional<QRect> DisplayRect(int stripTop, int naturalWidth, int naturalHeight)
{
    if (naturalWidth <= 0 || naturalHeight <= 0)
        return std::nullopt;
    const double aspect = double(naturalHeight) / naturalWidth;
    return QRect(0, 0, int(stripTop / aspect), stripTop);
}

VideoSettings LoadVideoSettings(const platform::SettingsStore& store)
{
    VideoSettings settings;
    settings.topTwips = twipsOf(store, QStringLiteral("Me.TOp"));
    settings.leftTwips = twipsOf(store, QStringLiteral("Me.Left"));
    settings.tempVideoFile
        = store.get(kSection, QStringLiteral("gTempVideoFile"), CaptureFilePath(QStringLiteral("Capture.avi")));
    return settings;
}

void SaveVideoSettings(platform::SettingsStore& store, const VideoSettings& settings)
{
    // Lives to the end of the function, so it spans all three writes.
    auto batch = store.batch();
    // The odd capitals in "Me.TOp" are part of the stored key and must match the load.
    store.set(kSection, QStringLiteral("Me.TOp"), LocaleNumber(settings.topTwips));
    store.set(kSection, QStringLiteral("Me.Left"), LocaleNumber(settings.leftTwips));
    store.set(kSection, QStringLiteral("gTempVideoFile"), settings.tempVideoFile);
}

} // namespace media
