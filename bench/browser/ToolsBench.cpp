// Speed of the browser's tool windows: Find Files over a generated tree against find(1),
// and a large photo album opened in the album window. See README.md for the command.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTreeWidget>
#include <cstdio>

#include "browser/album/AlbumFile.h"
#include "browser/album/frmBrowserImageFileList.h"
#include "browser/find/FileSearch.h"

namespace {

QString Option(const QStringList& args, const QString& name, const QString& def)
{
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args.at(at + 1) : def;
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
    hooks.folderStarted = [](const QString&) { QApplication::processEvents(); };
    const auto result = browser::find::FileSearch::Run(root, pattern, true, hooks);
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

void BenchAlbum(const QString& folder, int entries)
{
    const QString albumFile = MakeAlbum(folder, entries);
    browser::album::PhotoAlbum album;
    browser::album::AlbumWindowServices services;
    browser::album::frmBrowserImageFileList window(album, services);
    window.Form_Load();
    window.show();
    QElapsedTimer timer;
    timer.start();
    window.ReadAlbumFile(albumFile);
    const qint64 rows = timer.elapsed();
    qint64 longestStall = 0;
    QElapsedTimer stall;
    while (window.fillingThumbnails()) {
        stall.restart();
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        longestStall = std::max(longestStall, stall.elapsed());
    }
    std::printf("photo album: %d entries of 320x240 JPEGs\n", entries);
    std::printf("  rows shown:       %6lld ms (%d rows)\n", static_cast<long long>(rows),
                window.rows()->topLevelItemCount());
    std::printf("  thumbnails in:    %6lld ms; longest event-loop turn %lld ms\n",
                static_cast<long long>(timer.elapsed()), static_cast<long long>(longestStall));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    const QString base = Option(args, "--dir", QDir::tempPath() + "/lumora-bench-tools");
    BenchFind(base + "/tree", Option(args, "--files", "100000").toInt(), Option(args, "--pattern", "*.jpg"));
    BenchAlbum(base + "/album", Option(args, "--entries", "5000").toInt());
    return 0;
}
