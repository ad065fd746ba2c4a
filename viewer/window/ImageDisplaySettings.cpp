/*
 * Carries the viewer's placement, zoom check marks and paint size mode to and from one section of
 * the settings store, as text. Loading starts from the struct's defaults and replaces a field only
 * when its stored text parses, so one damaged value leaves the others intact. Both directions
 * share the helper that builds the check mark keys and the order they are visited in.
 */
#include "viewer/window/ImageDisplaySettings.h"

#include "platform/settings/SettingsStore.h"

namespace viewer {

namespace {

const QString kSection = QStringLiteral("ImageDisplay");
const QString kPaintSizeModeKey = QStringLiteral("LEAD1.PaintSizeMode");

// Item 1 gives "mnuZoom25.Checked". The index is not checked, so it must be below
// kZoomItems.size().
QString checkedKey(size_t item)
{
    return QLatin1String(kZoomItems[item].name) + QStringLiteral(".Checked");
}

// The keys' order in the section: the four factors, then fitting.
constexpr std::array<size_t, 7> kCheckKeyOrder = {1, 2, 3, 4, 5, 6, 0};

// The whole trimmed text must be an int: "12px" or a number too large for int gives the fallback.
int readNumber(const platform::SettingsStore& store, const QString& key, int fallback)
{
    bool ok = false;
    const int value = store.get(kSection, key).trimmed().toInt(&ok);
    return ok ? value : fallback;
}

bool readCheck(const platform::SettingsStore& store, const QString& key, bool fallback)
{
    const QString text = store.get(kSection, key).trimmed();
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    return fallback;
}

} // namespace

ImageDisplaySettings LoadImageDisplaySettings(const platform::SettingsStore& store)
{
    ImageDisplaySettings s;
    s.top = readNumber(store, QStringLiteral("Me.TOp"), s.top);
    s.left = readNumber(store, QStringLiteral("Me.Left"), s.left);
    s.height = readNumber(store, QStringLiteral("Me.Height"), s.height);
    s.width = readNumber(store, QStringLiteral("Me.Width"), s.width);
    for (size_t item : kCheckKeyOrder)
        s.zoom[item] = readCheck(store, checkedKey(item), s.zoom[item]);
    s.paintSizeMode = readNumber(store, kPaintSizeModeKey, s.paintSizeMode);
    return s;
}

void SaveImageDisplaySettings(platform::SettingsStore& store, const ImageDisplaySettings& s)
{
    // Held in a named variable so that it lives until the function returns and spans all the set
    // calls; a discarded temporary would end before the first one.
    auto batch = store.batch();
    store.set(kSection, QStringLiteral("Me.TOp"), QString::number(s.top));
    store.set(kSection, QStringLiteral("Me.Left"), QString::number(s.left));
    store.set(kSection, QStringLiteral("Me.Height"), QString::number(s.height));
    store.set(kSection, QStringLiteral("Me.Width"), QString::number(s.width));
    for (size_t item : kCheckKeyOrder)
        store.set(kSection, checkedKey(item), platform::SettingsStore::boolText(s.zoom[item]));
    store.set(kSection, kPaintSizeModeKey, QString::number(s.paintSizeMode));
}

} // namespace viewer
