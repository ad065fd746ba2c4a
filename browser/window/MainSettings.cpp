/*
 * Moves the main window's persistent state between a SettingsStore and two plain structures,
 * BrowserGlobals and MainWindowOptions. LoadSettings and SaveSettings mirror each other: a value
 * read under a section and key goes back under that same pair, so a key changed in one must be
 * changed in the other. Small helpers hold what both directions share, namely the spelling of
 * numbered keys and the text form of the window position. Reading also checks what it gets, so
 * that a number out of range falls back to a default instead of reaching the views.
 */
#include "browser/window/MainSettings.h"

#include <QLocale>
#include <limits>

#include "platform/settings/SettingsStore.h"
#include "platform/ui/WindowPlacement.h"

namespace browser {

namespace {

const QString kGlobals = QStringLiteral("Globals");
const QString kSettings = QStringLiteral("Settings");
// The window position shares this section with browsePath and exePath; the names are part of the
// stored data, so renaming one would leave previously saved values unread.
const QString kScreen = QStringLiteral("MainScreenSettings");
const QString kHistory = QStringLiteral("MainComboDirEntries");

// The store yields an int, so the range is tested before the cast. Without the test a stored 40000
// would wrap to -25536; here it gives def.
qint16 readInt16(const platform::SettingsStore& store, const QString& section, const QString& key, qint16 def)
{
    const int value = store.getInt(section, key, def);
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        return def;
    return static_cast<qint16>(value);
}

// The position is read as text, not as a number, and def goes along for PlacementValue to fall
// back on. positionText is the other half of the pair.
double readPosition(const platform::SettingsStore& store, const QString& key, double def)
{
    return platform::PlacementValue(store.get(kScreen, key, QString()), def);
}

QString positionText(double twips)
{
    return platform::PlacementText(twips);
}

// Builds the array-style keys: "gTagKeyword" and 2 give "gTagKeyword(2)". The arg calls are
// chained, so a name must not contain a percent marker of its own, or the second call could fill
// that instead.
QString indexed(const char* name, int i)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

// History keys carry a bare number without the parentheses of indexed(), from "cboDirPath.Text0"
// to "cboDirPath.Text9".
QString historyKey(int i)
{
    return QStringLiteral("cboDirPath.Text") + QString::number(i);
}

} // namespace

void LoadSettings(const platform::SettingsStore& store, BrowserGlobals& g, MainWindowOptions& o)
{
    g.jpegQuality = store.getInt(kGlobals, QStringLiteral("jpegQuality"), 10);
    g.lowThresh = readInt16(store, kGlobals, QStringLiteral("lowThresh"), 0);
    g.highThresh = readInt16(store, kGlobals, QStringLiteral("highThresh"), 50);
    // The tool stays as stored text here; frmBrowserMain turns it into a number in Form_Load.
    g.gsImageTool = store.get(kGlobals, QStringLiteral("gsImageTool"), QStringLiteral("0"));
    g.gsPath = store.get(kGlobals, QStringLiteral("gsPath"), QString());
    g.gThumbnailWidth = readInt16(store, kGlobals, QStringLiteral("gThumbnailWidth"), 100);
    g.gThumbnailHeight = readInt16(store, kGlobals, QStringLiteral("gThumbnailHeight"), 100);
    g.gBrightness = store.getInt(kGlobals, QStringLiteral("gBrightness"), 16);
    g.gContrast = store.getInt(kGlobals, QStringLiteral("gContrast"), 16);
    g.gsComments = store.get(kGlobals, QStringLiteral("gsComments"), QString());
    for (int i = 0; i < 4; ++i)
        g.gTagKeyword[i] = store.get(kGlobals, indexed("gTagKeyword", i), QString());
    for (int i = 0; i < 4; ++i)
        g.gTagValue[i] = store.get(kGlobals, indexed("gTagValue", i), QString());
    for (int i = 0; i < 4; ++i)
        g.gTagCheckBox[i] = readInt16(store, kGlobals, indexed("gTagCheckBox", i), 0);
    for (int i = 0; i < 4; ++i)
        g.gsFileKeyword[i] = store.get(kGlobals, indexed("gsFileKeyword", i), QString());

    o.gridLines = store.getBool(kSettings, QStringLiteral("lvSelected.GridLines"), false);
    o.includeSubDirectories = store.getBool(kSettings, QStringLiteral("LEADThumb1.IncludeSubDirectories"), false);
    o.thumbnailsChecked = store.getBool(kSettings, QStringLiteral("mnuMainViewTileBoxTileImage.Checked"), true);
    o.largeIconsChecked = store.getBool(kSettings, QStringLiteral("mnuMainViewTileBoxTileFilename.Checked"), false);
    o.listViewStyle = store.getInt(kSettings, QStringLiteral("lvSelected.View"), 3);
    if (o.listViewStyle < 0 || o.listViewStyle > 3)
        o.listViewStyle = 3; // the list view knows styles 0 to 3 only
    o.sorted = store.getBool(kSettings, QStringLiteral("lvSelected.Sorted"), true);
    o.searchChecked = store.getBool(kSettings, QStringLiteral("mnuSearchOn.Checked"), false);

    // Positions are in twips: at 15 to the pixel the defaults put the window 12 pixels down and 7
    // across. SaveSettings repeats the unusual capitals of this key.
    o.topTwips = readPosition(store, QStringLiteral("Me.TOp"), 180);
    o.leftTwips = readPosition(store, QStringLiteral("Me.Left"), 105);

    // The custom tools section "CustomToolPrefs" is read here by the preferences
    // window once it exists.

    o.folderHistory.clear();
    // Empty entries are skipped, so gaps close up: texts under 0 and 2 load as entries 0 and 1,
    // and the next save writes them there and blanks key 2.
    for (int i = 0; i < kStoredHistoryEntries; ++i) {
        const QString entry = store.get(kHistory, historyKey(i), QString());
        if (!entry.isEmpty())
            o.folderHistory.append(entry);
    }

    g.browsePath = store.get(kScreen, QStringLiteral("browsePath"), HomeFolder());
    g.exePath = store.get(kScreen, QStringLiteral("exePath"), QStringLiteral("/usr/bin"));
    g.gsVideoTool = store.get(kGlobals, QStringLiteral("gsVideoTool"), QStringLiteral("0"));
}

// The history loop reads the list with value(i), which gives an empty string past the end. A list
// of three therefore blanks keys 3 to 9, so that older entries do not come back, and entries
// beyond the tenth are not stored.
void SaveSettings(platform::SettingsStore& store, const BrowserGlobals& g, const MainWindowOptions& o)
{
    // The batch is held in a named local so that it lives until the function returns, across the
    // writes below; an unnamed temporary would be gone after this statement.
    auto batch = store.batch();
    store.setInt(kGlobals, QStringLiteral("jpegQuality"), g.jpegQuality);
    store.setInt(kGlobals, QStringLiteral("lowThresh"), g.lowThresh);
    store.setInt(kGlobals, QStringLiteral("highThresh"), g.highThresh);
    store.set(kGlobals, QStringLiteral("gsImageTool"), g.gsImageTool.toString());
    store.set(kGlobals, QStringLiteral("gsPath"), g.gsPath);
    store.setInt(kGlobals, QStringLiteral("gThumbnailWidth"), g.gThumbnailWidth);
    store.setInt(kGlobals, QStringLiteral("gThumbnailHeight"), g.gThumbnailHeight);
    store.setInt(kGlobals, QStringLiteral("gBrightness"), g.gBrightness);
    store.setInt(kGlobals, QStringLiteral("gContrast"), g.gContrast);
    store.set(kGlobals, QStringLiteral("gsComments"), g.gsComments);
    for (int i = 0; i < 4; ++i)
        store.set(kGlobals, indexed("gTagKeyword", i), g.gTagKeyword[i]);
    for (int i = 0; i < 4; ++i)
        store.set(kGlobals, indexed("gTagValue", i), g.gTagValue[i]);
    for (int i = 0; i < 4; ++i)
        store.setInt(kGlobals, indexed("gTagCheckBox", i), g.gTagCheckBox[i]);
    for (int i = 0; i < 4; ++i)
        store.set(kGlobals, indexed("gsFileKeyword", i), g.gsFileKeyword[i]);

    store.setBool(kSettings, QStringLiteral("lvSelected.GridLines"), o.gridLines);
    store.setBool(kSettings, QStringLiteral("LEADThumb1.IncludeSubDirectories"), o.includeSubDirectories);
    store.setBool(kSettings, QStringLiteral("mnuMainViewTileBoxTileImage.Checked"), o.thumbnailsChecked);
    store.setBool(kSettings, QStringLiteral("mnuMainViewTileBoxTileFilename.Checked"), o.largeIconsChecked);
    store.setInt(kSettings, QStringLiteral("lvSelected.View"), o.listViewStyle);
    store.setBool(kSettings, QStringLiteral("lvSelected.Sorted"), o.sorted);
    store.setBool(kSettings, QStringLiteral("mnuSearchOn.Checked"), o.searchChecked);

    store.set(kScreen, QStringLiteral("Me.TOp"), positionText(o.topTwips));
    store.set(kScreen, QStringLiteral("Me.Left"), positionText(o.leftTwips));

    // "CustomToolPrefs" is written here by the preferences window once it exists.

    for (int i = 0; i < kStoredHistoryEntries; ++i)
        store.set(kHistory, historyKey(i), o.folderHistory.value(i));

    store.set(kScreen, QStringLiteral("browsePath"), g.browsePath);
    store.set(kScreen, QStringLiteral("exePath"), g.exePath);
    store.set(kGlobals, QStringLiteral("gsVideoTool"), g.gsVideoTool.toString());
}

} // namespace browser
