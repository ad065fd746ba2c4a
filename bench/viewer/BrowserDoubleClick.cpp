// The double-click on a listed photo through the browser's real main window, with the
// program's registered tools: the cell's press, the double-click's open path (the viewer
// made and shown, then the cell and the panel remade), to the viewer's first painted picture.
#include "bench/viewer/BrowserDoubleClick.h"

#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTextStream>
#include <QWindow>
#include <algorithm>

#include "bench/common/CameraPhotos.h"
#include "bench/common/Interleaved.h"
#include "bench/viewer/OpeningTimes.h"
#include "browser/app/RegisteredTools.h"
#include "browser/common/BrowserGlobals.h"
#include "browser/panel/InfoPanel.h"
#include "browser/views/ThumbnailView.h"
#include "browser/window/frmBrowserMain.h"
#include "platform/imaging/ImageView.h"
#include "platform/imaging/codecs/JpegFileDecode.h"
#include "platform/imaging/thumbnails/ThumbnailCache.h"
#include "platform/settings/SettingsStore.h"
#include "viewer/window/ViewerInstance.h"
#include "viewer/window/frmToolImageDisplay.h"

namespace bench {

namespace {

struct Click
{
    double windowMs = -1;
    double pictureMs = -1;
    QSize viewSize;
};

// A double-click as the window system hands it over (press, release, press, release; Qt
// makes the second press a double-click) on the first cell, timed from the first press to
// the viewer's first painted picture. Then what the click set going is let finish (the
// viewer's whole read, the cell remade, the panel's read), so that the peer after it has the
// cores to itself, and the viewer is closed.
Click DoubleClickFirstCell(browser::frmBrowserMain& window, PaintWatch& watch)
{
    browser::ThumbnailView* view = window.thumbnailView();
    // The panel's picture is made afresh, as on the first visit to a photo: the desktop's
    // cache would otherwise hand over the one the previous round made.
    const platform::imaging::ThumbnailCache cache(platform::imaging::ThumbnailCache::defaultRoot());
    if (const int kept = platform::imaging::ThumbnailCache::sizeFor(window.infoPanel()->picture()->size()))
        QFile::remove(cache.entryPath(view->pathAt(0), kept));
    const QPoint at = view->viewport()->mapTo(&window, view->visualItemRect(view->item(0)).center());
    bool cellRemade = false;
    const QMetaObject::Connection remade = QObject::connect(view, &browser::ThumbnailView::pictureShown, &watch,
                                                            [&cellRemade](int row) { cellRemade |= row == 0; });
    watch.windowMs = watch.pictureMs = -1;
    watch.owner = &window;
    Click click;
    watch.clock.start();
    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, at);
    // The events are delivered before the call returns; the picture comes on a later turn.
    QPointer<viewer::frmToolImageDisplay> viewer = viewer::ImageViewerInstance();
    if (viewer) {
        QObject::connect(viewer->LEAD1(), &platform::imaging::ImageView::picturePainted, &watch,
                         [&watch] { watch.picturePainted(); });
        if (WaitFor([&] { return watch.pictureMs >= 0; })) {
            click.windowMs = watch.windowMs;
            click.pictureMs = watch.pictureMs;
            click.viewSize = viewer->LEAD1()->size();
        }
        WaitFor([&] { return viewer && !viewer->pictureLoading() && cellRemade && !window.panelReading(); });
    }
    QObject::disconnect(remade);
    watch.clock.invalidate();
    if (viewer)
        viewer->close();
    WaitFor([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return viewer.isNull();
    });
    return click;
}

// Interleaved rounds of the double-click and the peer at the viewer size the settings hold.
bool RunSeries(QTextStream& out, browser::frmBrowserMain& window, int rounds, PaintWatch& watch)
{
    const Click warm = DoubleClickFirstCell(window, watch); // fonts, styles, the page cache
    if (warm.pictureMs < 0) {
        out << "the viewer painted no picture\n";
        return false;
    }
    const QString photo = window.thumbnailView()->pathAt(0);
    const QSize full = SizeOfMegapixels(12);
    const int eighths = platform::imaging::CoveringEighths(full, full.scaled(warm.viewSize, Qt::KeepAspectRatio));
    std::vector<double> windowMs, pictureMs, turboMs, ratios;
    for (int round = 0; round < rounds; ++round) {
        const Click ours = DoubleClickFirstCell(window, watch);
        const double turbo = TurboDecodeMs(photo, eighths);
        if (ours.pictureMs < 0 || turbo < 0)
            continue;
        windowMs.push_back(ours.windowMs);
        pictureMs.push_back(ours.pictureMs);
        turboMs.push_back(turbo);
        ratios.push_back(ours.pictureMs / turbo);
    }
    out << "view " << warm.viewSize.width() << " x " << warm.viewSize.height() << ", DCT scale " << eighths << "/8 ("
        << ratios.size() << " rounds, load average " << LoadAverage() << "):\n";
    out << "  double-click to the viewer's first paint:    " << Range(windowMs) << " ms\n";
    out << "  double-click to the first painted picture:   " << Range(pictureMs) << " ms\n";
    out << "  libjpeg-turbo read + decode at " << eighths << "/8:         " << Range(turboMs) << " ms\n";
    const auto past = std::count_if(ratios.begin(), ratios.end(), [](double ratio) { return ratio > 2; });
    out << "  ratio first picture / libjpeg-turbo:         " << Range(ratios) << " (target <= 2; " << past
        << " rounds past it)\n";
    out.flush();
    return true;
}

// One kind of photo: a folder of them listed in a window of its own, double-clicked at the
// viewer's first size and in a larger window.
int RunKind(QTextStream& out, int rounds, const QString& folder, EmbeddedThumbnail kind)
{
    // A few photos, so that the listing looks like a folder of them; the first is opened.
    const QStringList photos = EnsureCameraPhotos(folder, 6, SizeOfMegapixels(12), kind);
    if (photos.isEmpty())
        return 1;
    // The program's own store (under the bench's private XDG_CONFIG_HOME), which the viewer
    // the registered tool opens reads its placement from.
    platform::SettingsStore& store = platform::SettingsStore::forApplication(QStringLiteral("Lumora Explorer"));
    store.set(QStringLiteral("Globals"), QStringLiteral("gsPath"), folder + QLatin1Char('/'));
    store.remove(QStringLiteral("ImageDisplay"), QStringLiteral("Me.Width"));
    store.remove(QStringLiteral("ImageDisplay"), QStringLiteral("Me.Height"));
    browser::frmBrowserMain window;
    window.setToolRegistration(browser::RegisterTools);
    window.Form_Load();
    // The second listing finds every thumbnail in the cache the first one filled.
    WaitFor([&] { return !window.listingRunning() && !window.panelReading(); });
    window.BrowseImages(1);
    WaitFor([&] { return !window.listingRunning() && !window.panelReading(); });
    if (!window.thumbnailMode() || window.thumbnailView()->count() != photos.size()) {
        out << "the browser did not list the photos as thumbnails\n";
        return 1;
    }
    PaintWatch watch;
    QCoreApplication::instance()->installEventFilter(&watch);
    out << "browser: double-click on the first of " << photos.size() << " listed 12-MP camera JPEGs ("
        << QFileInfo(photos.front()).size() / 1024 << " KB, " << (kind == EmbeddedThumbnail::With ? "with" : "without")
        << " an EXIF thumbnail), viewer at Fit; " << rounds << " interleaved rounds a viewer size; load average "
        << LoadAverage() << "\n";
    // The viewer's own first size, then a larger window (placement in twips, 15 a pixel).
    for (const QSize size : {QSize(), QSize(1200, 900)}) {
        if (size.isValid()) {
            store.set(QStringLiteral("ImageDisplay"), QStringLiteral("Me.Width"), QString::number(size.width() * 15));
            store.set(QStringLiteral("ImageDisplay"), QStringLiteral("Me.Height"), QString::number(size.height() * 15));
        }
        if (!RunSeries(out, window, rounds, watch))
            return 1;
    }
    return 0;
}

} // namespace

int RunBrowserDoubleClicks(QTextStream& out, int rounds, const QString& folder)
{
    if (const int failed = RunKind(out, rounds, folder, EmbeddedThumbnail::With))
        return failed;
    // Edited and exported photos often carry no thumbnail of their own.
    return RunKind(out, rounds, folder + QStringLiteral("-without-thumbnail"), EmbeddedThumbnail::Without);
}

} // namespace bench
