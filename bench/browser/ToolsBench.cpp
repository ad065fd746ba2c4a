// Speed of the browser's tool windows: Find Files over a generated tree against find(1),
// and a large photo album opened in the album window. See README.md for the command.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QProcess>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>

#include "browser/album/AlbumFile.h"
#include "browser/album/frmBrowserImageFileList.h"
#include "browser/commands/FileOperationDialogs.h"
#include "browser/commands/MainCommands.h"
#include "browser/common/BrowserGlobals.h"
#include "browser/find/FileSearch.h"
#include "browser/find/frmLocate.h"
#include "browser/views/DetailView.h"
#include "browser/window/frmBrowserMain.h"
#include "platform/settings/SettingsStore.h"
#include "platform/text/GeneralDate.h"
#include "platform/ui/MessageBoxes.h"

namespace {

QString Option(const QStringList& args, const QString& name, const QString& def)
{
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args.at(at + 1) : def;
}

// Runs the event loop while running() holds and gives the longest gap between two turns
// of a 1 ms timer: how long the window could not answer.
qint64 LongestPause(const std::function<bool()>& running)
{
    QEventLoop loop;
    QElapsedTimer gap;
    qint64 longest = 0;
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longest = std::max(longest, gap.restart());
        if (!running())
            loop.quit();
    });
    gap.start();
    tick.start();
    loop.exec();
    return longest;
}

// 100 folders of 1,000 files in ten levels, one in ten a .jpg.
void MakeTree(const QString& root, int files)
{
    if (QFile::exists(root + "/.complete"))
        return;
    QDir().mkpath(root);
    constexpr int kPerFolder = 1000;
    for (int i = 0; i < files; ++i) {
        const int folder = i / kPerFolder;
        QString path = root;
        for (int level = folder; level > 0; level /= 10)
            path += QStringLiteral("/d%1").arg(level % 10);
        path += QStringLiteral("/f%1").arg(folder);
        if (i % kPerFolder == 0)
            QDir().mkpath(path);
        QFile file(path + QStringLiteral("/file%1.%2").arg(i).arg(i % 10 == 0 ? "JPG" : "txt"));
        file.open(QIODevice::WriteOnly);
    }
    QFile(root + "/.complete").open(QIODevice::WriteOnly);
}

void BenchFind(const QString& root, int files, const QString& pattern)
{
    MakeTree(root, files);
    QElapsedTimer timer;
    timer.start();
    qint64 hits = 0;
    browser::find::FileSearch::Hooks hooks;
    hooks.hit = [&hits](const QString&) { ++hits; };
    const auto result = browser::find::FileSearch::run(root, pattern, true, hooks);
    const qint64 ours = timer.elapsed();

    timer.restart();
    QProcess find;
    find.start(QStringLiteral("find"), {root, QStringLiteral("-iname"), pattern});
    find.waitForFinished(-1);
    const qint64 theirs = timer.elapsed();
    const qsizetype findHits = find.readAllStandardOutput().count('\n');
    std::printf("find files: %d files, pattern %s\n", files, qPrintable(pattern));
    std::printf("  FileSearch:       %6lld ms, %lld hits, %s\n", static_cast<long long>(ours),
                static_cast<long long>(hits), qPrintable(result.summary));
    std::printf("  find -iname:      %6lld ms, %lld hits\n", static_cast<long long>(theirs),
                static_cast<long long>(findHits));

    browser::find::frmLocate window(root, {});
    window.show();
    window.setSearchText(pattern);
    timer.restart();
    window.startSearch();
    const qint64 call = timer.elapsed();
    const qint64 pause = LongestPause([&window] { return window.isSearching(); });
    std::printf("  Find Files window: %5lld ms, %d rows; the call took %lld ms, longest event-loop pause %lld ms\n",
                static_cast<long long>(timer.elapsed()), window.results()->count(), static_cast<long long>(call),
                static_cast<long long>(pause));
}

QString MakeAlbum(const QString& folder, int entries)
{
    const QString albumFile = folder + QStringLiteral("/album.ifl");
    if (QFile::exists(albumFile))
        return albumFile;
    QDir().mkpath(folder);
    browser::album::AlbumText album{QStringLiteral("A large album\nfor the bench"), {}};
    for (int i = 0; i < entries; ++i) {
        const QString path = folder + QStringLiteral("/photo%1.jpg").arg(i, 5, 10, QLatin1Char('0'));
        QImage image(320, 240, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(i % 360, 160, 200));
        image.save(path, "JPEG", 85);
        album.paths.append(path);
    }
    browser::album::WriteAlbumFile(albumFile, album);
    return albumFile;
}

// An album file of about megabytes MB naming files that do not exist: the read stops at
// the album's limits, and every entry shows as a row.
QString MakeHugeAlbum(const QString& folder, int megabytes)
{
    const QString albumFile = folder + QStringLiteral("/huge-%1MB.ifl").arg(megabytes);
    if (QFile::exists(albumFile))
        return albumFile;
    QDir().mkpath(folder);
    QFile file(albumFile);
    file.open(QIODevice::WriteOnly);
    const qint64 size = qint64(megabytes) * 1024 * 1024;
    for (qint64 i = 0, written = 0; written < size; ++i)
        written += file.write(QStringLiteral("/nowhere/trip %1/photo %2.jpg\r\n").arg(i / 1000).arg(i).toUtf8());
    return albumFile;
}

void OpenAlbum(const QString& label, const QString& albumFile)
{
    browser::album::PhotoAlbum album;
    browser::album::AlbumWindowServices services;
    platform::ScriptedMessageBoxes boxes; // the notice of a file cut short waits for no one
    browser::album::frmBrowserImageFileList window(album, services);
    window.Form_Load();
    window.show();
    QElapsedTimer timer;
    timer.start();
    window.ReadAlbumFile(albumFile);
    const qint64 call = timer.elapsed();
    qint64 rows = -1;
    const qint64 pause = LongestPause([&] {
        if (rows < 0 && !window.readingAlbum())
            rows = timer.elapsed();
        return window.readingAlbum() || window.fillingThumbnails();
    });
    std::printf("%s\n", qPrintable(label));
    std::printf("  rows shown:       %6lld ms (%d rows); the call took %lld ms\n", static_cast<long long>(rows),
                window.rows()->topLevelItemCount(), static_cast<long long>(call));
    std::printf("  thumbnails in:    %6lld ms; longest event-loop pause %lld ms\n",
                static_cast<long long>(timer.elapsed()), static_cast<long long>(pause));
}

void BenchAlbum(const QString& folder, int entries, int hugeMegabytes)
{
    OpenAlbum(QStringLiteral("photo album: %1 entries of 320x240 JPEGs").arg(entries), MakeAlbum(folder, entries));
    if (hugeMegabytes > 0)
        OpenAlbum(QStringLiteral("photo album file of %1 MB naming missing files").arg(hugeMegabytes),
                  MakeHugeAlbum(folder, hugeMegabytes));
}

// Photo-sized files of random bytes, made on the first run and kept.
void MakeCopySources(const QString& folder, int count, int kilobytes)
{
    if (QFile::exists(folder + "/.complete"))
        return;
    QDir().mkpath(folder);
    QByteArray bytes(kilobytes * 1024, Qt::Uninitialized);
    for (int i = 0; i < count; ++i) {
        for (qsizetype b = 0; b < bytes.size(); ++b)
            bytes[b] = char((b * 131 + i * 7) ^ (b >> 9));
        QFile file(folder + QStringLiteral("/IMG_%1.JPG").arg(10000 + i));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
    QFile(folder + "/.complete").open(QIODevice::WriteOnly);
}

// The main window with its own settings file, listing a folder in the detail view.
struct DetailWindow
{
    platform::SettingsStore store;
    browser::frmBrowserMain window;

    DetailWindow(const QString& settingsFile, const QString& folder, const QString& keyword)
        : store(settingsFile)
    {
        store.set("Globals", "gsPath", folder + "/");
        store.set("Globals", "gsFileKeyword(0)", keyword);
        store.set("Settings", "mnuMainViewTileBoxTileImage.Checked", "False");
        window.setSettingsStore(&store);
        window.Form_Load();
        while (window.listingRunning())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
};

// The detail view of the album's photos with a keyword column, so that every photo's
// metadata is read for its row.
void BenchDetailView(const QString& base, const QString& photos)
{
    DetailWindow shown(base + "/detail.ini", photos, QStringLiteral("Lat"));
    // The folder tree reads the same folder at start on the window's thread (its file-system
    // model sorts each folder's entries there): measured apart, before the listing.
    QElapsedTimer settling;
    settling.start();
    const qint64 treePause = LongestPause([&] { return settling.elapsed() < 3000; });
    std::printf("folder tree of a %lld-file folder, the first 3 s: longest event-loop pause %lld ms\n",
                static_cast<long long>(QDir(photos).entryList(QDir::Files).size()), static_cast<long long>(treePause));
    QElapsedTimer timer;
    timer.start();
    shown.window.BrowseImages(0);
    const qint64 call = timer.elapsed();
    const qint64 pause = LongestPause([&] { return shown.window.listingRunning(); });
    std::printf("detail view with a keyword column: %d photos\n", shown.window.detailView()->rowCount());
    std::printf("  rows in:          %6lld ms; the call took %lld ms, longest event-loop pause %lld ms\n",
                static_cast<long long>(timer.elapsed()), static_cast<long long>(call), static_cast<long long>(pause));
}

// File > Copy To through the main window, every listed photo selected, into a fresh folder.
void BenchCopyTo(const QString& base, int count, int kilobytes)
{
    const QString photos = base + QStringLiteral("/copy-%1x%2KB").arg(count).arg(kilobytes);
    MakeCopySources(photos, count, kilobytes);
    const QString target = base + "/copy-target";
    QDir(target).removeRecursively();
    QDir().mkpath(target);
    DetailWindow shown(base + "/bench.ini", photos, QString());
    browser::frmBrowserMain& window = shown.window;
    window.detailView()->selectAll();
    browser::commands::ScriptedFileOperationDialogs dialogs;
    dialogs.answers = {target + "/"};
    QElapsedTimer timer;
    timer.start();
    window.commands()->FileOperation(browser::commands::FileOp::Copy);
    const qint64 call = timer.elapsed();
    const qint64 pause = LongestPause([&] { return window.commands()->fileOperationRunning(); });
    std::printf("File > Copy To: %d photos of %d KB (%lld files in the target)\n", count, kilobytes,
                static_cast<long long>(QDir(target).entryList(QDir::Files).size()));
    std::printf("  all copied:       %6lld ms; the call took %lld ms, longest event-loop pause %lld ms\n",
                static_cast<long long>(timer.elapsed()), static_cast<long long>(call), static_cast<long long>(pause));
}

} // namespace

int main(int argc, char** argv)
{
    platform::PinLocalTimeZone(); // as the program's main does
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    const QString base = Option(args, "--dir", QDir::tempPath() + "/lumora-bench-tools");
    // What the machine alone does to a 1 ms timer now: the floor under every pause below.
    QElapsedTimer idle;
    idle.start();
    std::printf("idle event loop for 2 s: longest pause %lld ms\n",
                static_cast<long long>(LongestPause([&] { return idle.elapsed() < 2000; })));
    if (Option(args, "--files", "100000").toInt() > 0)
        BenchFind(base + "/tree", Option(args, "--files", "100000").toInt(), Option(args, "--pattern", "*.jpg"));
    BenchAlbum(base + "/album", Option(args, "--entries", "5000").toInt(), Option(args, "--album-mb", "100").toInt());
    if (Option(args, "--entries", "5000").toInt() > 0)
        BenchDetailView(base, base + "/album");
    if (Option(args, "--copies", "300").toInt() > 0)
        BenchCopyTo(base, Option(args, "--copies", "300").toInt(), Option(args, "--copy-kb", "1024").toInt());
    return 0;
}
