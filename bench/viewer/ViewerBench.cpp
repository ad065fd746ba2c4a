// From the browser's double-click on a 12-MP camera JPEG to the viewer window's first
// painted picture, the viewer opened as the browser's image tool opens it, against a
// libjpeg-turbo decode of the same file at the DCT scale the view needs, and from that
// picture to the whole picture held against a whole decode as tjbench times it; interleaved
// runs. With --browser, the double-click itself through the browser's real main window
// (BrowserDoubleClick.cpp). See README.md for the command.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWindow>
#include <turbojpeg.h>
#include <vector>

#include "bench/common/CameraPhotos.h"
#include "bench/viewer/BrowserDoubleClick.h"
#include "bench/viewer/OpeningTimes.h"
#include "platform/imaging/ImageView.h"
#include "platform/imaging/codecs/JpegFileDecode.h"
#include "platform/imaging/dialogs/ImageDialogs.h"
#include "platform/settings/SettingsStore.h"
#include "viewer/window/ViewerInstance.h"
#include "viewer/window/frmToolImageDisplay.h"

using bench::PaintWatch;
using bench::Range;
using bench::WaitFor;
using platform::imaging::ImageView;

namespace {

struct Opening
{
    double windowMs = -1;
    double pictureMs = -1;
    double fullMs = -1;
    double wholePaintMs = -1; ///< the window's thread painting the whole picture the first time
    QSize viewSize;
};

viewer::ViewerServices Services(const QString& photo, platform::SettingsStore& store)
{
    static platform::imaging::WidgetImageDialogs dialogs;
    viewer::ViewerServices services;
    services.productName = QStringLiteral("Lumora Explorer");
    services.softwareText = QStringLiteral("Lumora Explorer bench");
    services.currentFile = [photo] { return photo; };
    services.currentFolder = [photo] { return QFileInfo(photo).absolutePath() + QLatin1Char('/'); };
    services.jpegQuality = [] { return 10; };
    services.settings = &store;
    services.dialogs = &dialogs;
    return services;
}

// What the browser's image tool 0 does on a double-click, then the wait for the picture.
Opening OpenInViewer(const QString& photo, platform::SettingsStore& store, QWidget& owner, PaintWatch& watch)
{
    watch.windowMs = watch.pictureMs = watch.paintMs = -1;
    watch.paintClock.invalidate();
    watch.owner = &owner;
    Opening opening;
    watch.clock.start();
    QPointer<viewer::frmToolImageDisplay> window = viewer::ShowImageViewer(Services(photo, store), &owner);
    // Nothing is painted before the event loop runs again.
    QObject::connect(window->LEAD1(), &ImageView::picturePainted, &watch, [&watch] { watch.picturePainted(); });
    if (!WaitFor([&] { return watch.pictureMs >= 0; }))
        return opening;
    opening.windowMs = watch.windowMs;
    opening.pictureMs = watch.pictureMs;
    opening.viewSize = window->LEAD1()->size();
    watch.view = window->LEAD1();
    WaitFor([&] { return !window->pictureLoading(); });
    opening.fullMs = watch.clock.nsecsElapsed() / 1e6;
    watch.timeNextPaint = true;
    WaitFor([&] { return watch.paintMs >= 0; });
    opening.wholePaintMs = watch.paintMs;
    watch.view = nullptr;
    watch.clock.invalidate();
    window->close();
    WaitFor([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.isNull();
    });
    return opening;
}

// The stand-in for tjbench's whole decode of the photo: tjDecompress2 at full size with
// tjbench's defaults (BGR, accurate IDCT, no flags) from the bytes in memory into a buffer
// written before, as tjbench times its decodes (file reading and first-touch page faults
// are outside its figure).
class WholeDecode
{
public:
    explicit WholeDecode(const QString& photo)
        : m_handle(tjInitDecompress())
    {
        QFile file(photo);
        if (file.open(QIODevice::ReadOnly))
            m_bytes = file.readAll();
        int sampling = 0, colours = 0;
        tjDecompressHeader3(m_handle, data(), (unsigned long)m_bytes.size(), &m_width, &m_height, &sampling, &colours);
        m_pixels.assign(size_t(m_width) * m_height * 3, 0);
    }
    ~WholeDecode() { tjDestroy(m_handle); }
    WholeDecode(const WholeDecode&) = delete;
    WholeDecode& operator=(const WholeDecode&) = delete;

    double ms()
    {
        QElapsedTimer clock;
        clock.start();
        const int status = tjDecompress2(m_handle, data(), (unsigned long)m_bytes.size(), m_pixels.data(), m_width,
                                         m_width * 3, m_height, TJPF_BGR, 0);
        return status == 0 ? clock.nsecsElapsed() / 1e6 : -1;
    }

private:
    const unsigned char* data() const { return reinterpret_cast<const unsigned char*>(m_bytes.constData()); }

    tjhandle m_handle;
    QByteArray m_bytes;
    int m_width = 0, m_height = 0;
    std::vector<unsigned char> m_pixels;
};

// Runs one opening of photo in a child under strace and counts the openings of the photo
// before its first painted picture; -1 when strace is missing or fails.
int OpensBeforeFirstPicture(const QString& self, const QString& photo, const QString& folder)
{
    const QString log = QDir(folder).filePath(QStringLiteral("strace.log"));
    const QString marker = photo + QStringLiteral(".painted");
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QStringLiteral("strace"),
                {QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-e"),
                 QStringLiteral("trace=open,openat,openat2"), QStringLiteral("-o"), log, self, QStringLiteral("--once"),
                 photo, marker});
    if (!child.waitForFinished(60000) || child.exitCode() != 0)
        return -1;
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray quotedPhoto = '"' + QFile::encodeName(photo) + '"';
    const QByteArray quotedMarker = '"' + QFile::encodeName(marker) + '"';
    int opens = 0;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.contains(quotedMarker))
            return opens;
        if (line.contains(quotedPhoto))
            ++opens;
    }
    return -1;
}

// Interleaved rounds of ours and the peer at the window size the settings hold; false when
// the viewer painted no picture.
bool RunSeries(QTextStream& out, const QString& photo, int rounds, platform::SettingsStore& store, QWidget& owner,
               PaintWatch& watch)
{
    const Opening warm = OpenInViewer(photo, store, owner, watch); // fonts, styles, the page cache
    if (warm.pictureMs < 0) {
        out << "the viewer painted no picture\n";
        return false;
    }
    const QSize full = bench::SizeOfMegapixels(12);
    const int eighths = platform::imaging::CoveringEighths(full, full.scaled(warm.viewSize, Qt::KeepAspectRatio));
    WholeDecode whole(photo);
    whole.ms(); // its buffer written once, as tjbench's warm-up does
    std::vector<double> windowMs, pictureMs, fullMs, wholePaintMs, turboMs, ratios, restMs, wholeMs, restRatios;
    for (int round = 0; round < rounds; ++round) {
        const Opening ours = OpenInViewer(photo, store, owner, watch);
        const double turbo = bench::TurboDecodeMs(photo, eighths);
        const double wholeDecode = whole.ms();
        if (ours.pictureMs < 0 || ours.fullMs < 0 || turbo < 0 || wholeDecode < 0)
            continue;
        restMs.push_back(ours.fullMs - ours.pictureMs);
        wholeMs.push_back(wholeDecode);
        restRatios.push_back((ours.fullMs - ours.pictureMs) / wholeDecode);
        windowMs.push_back(ours.windowMs);
        pictureMs.push_back(ours.pictureMs);
        fullMs.push_back(ours.fullMs);
        wholePaintMs.push_back(ours.wholePaintMs);
        turboMs.push_back(turbo);
        ratios.push_back(ours.pictureMs / turbo);
    }
    out << "view " << warm.viewSize.width() << " x " << warm.viewSize.height() << ", DCT scale " << eighths << "/8 ("
        << ratios.size() << " rounds):\n";
    out << "  double-click to the window's first paint:    " << Range(windowMs) << " ms\n";
    out << "  double-click to the first painted picture:   " << Range(pictureMs) << " ms\n";
    out << "  double-click to the whole picture held:      " << Range(fullMs) << " ms\n";
    out << "  the whole picture's first paint (window):    " << Range(wholePaintMs) << " ms\n";
    out << "  libjpeg-turbo read + decode at " << eighths << "/8:         " << Range(turboMs) << " ms\n";
    out << "  ratio first picture / libjpeg-turbo:         " << Range(ratios) << " (target <= 3)\n";
    out << "  first picture to the whole picture held:     " << Range(restMs) << " ms\n";
    out << "  whole decode as tjbench times it (stand-in): " << Range(wholeMs) << " ms\n";
    out << "  ratio first to whole held / whole decode:    " << Range(restRatios) << " (target <= 3)\n";
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // The browser lists its photos from a quiet folder: the folder tree watches every folder
    // on the way to the listed one, and the temporary folder changes many times a second on
    // a busy machine, each change handled on the window's thread.
    const QString quietFolder = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
                                    .filePath(QStringLiteral("lumora-viewer-bench"));
    QTemporaryDir home;
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(name, QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    if (args.size() > 1 && args[1] == QLatin1String("--browser"))
        return bench::RunBrowserDoubleClicks(out, args.size() > 2 ? qMax(1, args[2].toInt()) : 15, quietFolder);
    platform::SettingsStore store(QDir(home.path()).filePath(QStringLiteral("settings.ini")));

    // The browser's main window stands behind the viewer, as it does in the program.
    QMainWindow owner;
    owner.resize(1000, 700);
    owner.show();
    WaitFor([&] { return owner.windowHandle() && owner.windowHandle()->isExposed(); });
    PaintWatch watch;
    app.installEventFilter(&watch);

    if (args.size() == 4 && args[1] == QLatin1String("--once")) {
        watch.marker = QFile::encodeName(args[3]);
        return OpenInViewer(args[2], store, owner, watch).pictureMs >= 0 ? 0 : 1;
    }
    const int rounds = args.size() > 1 ? qMax(1, args[1].toInt()) : 15;
    const QString folder = QDir::temp().filePath(QStringLiteral("lumora-viewer-bench"));
    const QStringList photos
        = bench::EnsureCameraPhotos(folder, 1, bench::SizeOfMegapixels(12), bench::EmbeddedThumbnail::With);
    if (photos.isEmpty())
        return 1;
    const QString photo = photos.front();

    const QSize full = bench::SizeOfMegapixels(12);
    out << "12-MP camera JPEG " << full.width() << " x " << full.height() << " (" << QFileInfo(photo).size() / 1024
        << " KB), viewer at Fit; " << rounds << " interleaved rounds a window size\n";
    // The viewer's own first size, then a larger window (placement in twips, 15 a pixel).
    for (const QSize window : {QSize(), QSize(1200, 900)}) {
        if (window.isValid()) {
            store.set(QStringLiteral("ImageDisplay"), QStringLiteral("Me.Width"), QString::number(window.width() * 15));
            store.set(QStringLiteral("ImageDisplay"), QStringLiteral("Me.Height"),
                      QString::number(window.height() * 15));
        }
        if (!RunSeries(out, photo, rounds, store, owner, watch))
            return 1;
    }
    const int opens = OpensBeforeFirstPicture(QCoreApplication::applicationFilePath(), photo, folder);
    out << "  openings of the photo before its first painted picture (strace): "
        << (opens < 0 ? QStringLiteral("not counted (no strace)") : QString::number(opens)) << "\n";
    return 0;
}
