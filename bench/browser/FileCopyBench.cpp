// Copying photos to new names, replacing existing targets and moving across file systems,
// each against the coreutils doing the same work (cp; cp then sync of each file).
//
//   build/bench/browser_filecopy_bench [count] [kilobytes-per-photo] [other-file-system-folder]
//
// Defaults: 1000 photos of 400 KB in a temporary folder, /dev/shm for the cross-file-system
// move. The 4 GB case: browser_filecopy_bench 1000 4096 /mnt/other-disk
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "browser/commands/FileSystemOperations.h"

namespace fs = std::filesystem;
using namespace browser::commands;

namespace {

// Creates the folder's test photos one at a time and returns their paths in creation order, which
// later passes follow.
std::vector<fs::path> MakePhotos(const fs::path& folder, int count, int kilobytes)
{
    // The fixed seed gives the same bytes on every run, so runs with equal arguments copy equal
    // data.
    std::mt19937 random(7);
    std::string bytes(size_t(kilobytes) * 1024, '\0');
    std::vector<fs::path> photos;
    for (int i = 0; i < count; ++i) {
        // The buffer is refilled for each photo, so the files differ in content while sharing one
        // allocation.
        for (auto& b : bytes)
            b = char(random());
        // Starting at 10000 keeps the names equally long for up to 90000 photos: i = 0 gives
        // IMG_10000.JPG, i = 999 gives IMG_10999.JPG.
        photos.push_back(folder / ("IMG_" + std::to_string(10000 + i) + ".JPG"));
        std::ofstream(photos.back(), std::ios::binary) << bytes;
    }
    return photos;
}

// execute() blocks until the program exits, so the seconds returned include starting the process.
double Run(const QString& program, const QStringList& arguments)
{
    QElapsedTimer t;
    t.start();
    QProcess::execute(program, arguments);
    return t.elapsed() / 1000.0;
}

template <typename F> double Time(F&& work)
{
    QElapsedTimer t;
    t.start();
    work();
    return t.elapsed() / 1000.0;
}

QStringList Names(const std::vector<fs::path>& photos)
{
    QStringList names;
    for (const fs::path& p : photos)
        names << QString::fromStdString(p.string());
    return names;
}

void Report(const char* what, double ours, double theirs, const char* tool)
{
    // A ratio below 1 means our side was faster: 1.5 s against 2.0 s prints 0.75. A zero time for
    // the tool prints 0.00 instead of dividing by zero.
    std::printf("%-34s ours %7.3f s   %-10s %7.3f s   ratio %.2f\n", what, ours, tool, theirs,
                theirs > 0 ? ours / theirs : 0.0);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int kilobytes = argc > 2 ? std::atoi(argv[2]) : 400;
    const QString otherFs = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("/dev/shm");
    // Created under the current directory, so the working directory decides which disk is
    // measured; the folder is removed when main returns.
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/filecopy-bench-XXXXXX"));
    const fs::path root = dir.path().toStdString();
    for (const char* sub : {"src", "ours", "cp"})
        fs::create_directories(root / sub);
    const auto photos = MakePhotos(root / "src", count, kilobytes);
    std::printf("%d photos of %d KB in %s\n", count, kilobytes, qPrintable(dir.path()));

    const double copy = Time([&] {
        for (const fs::path& p : photos)
            CopyFileReplacing(p, root / "ours" / ("copy_" + p.filename().string()));
    });
    QStringList cpArgs = Names(photos);
    // cp takes its destination folder last, after all the sources, so one process copies the whole
    // set.
    cpArgs << QString::fromStdString((root / "cp").string());
    Report("copy to new names", copy, Run("cp", cpArgs), "cp");

    // The names are those of the first pass, so each target already exists here.
    const double replace = Time([&] {
        for (const fs::path& p : photos)
            CopyFileReplacing(p, root / "ours" / ("copy_" + p.filename().string()));
    });
    const double cpReplace = Time([&] {
        // Two processes start per photo, so 1000 photos include 2000 launches in this time.
        for (const fs::path& p : photos) {
            const QString target = QString::fromStdString((root / "cp" / p.filename()).string());
            QProcess::execute("cp", {QString::fromStdString(p.string()), target});
            QProcess::execute("sync", {target});
        }
    });
    Report("replace existing targets", replace, cpReplace, "cp+sync");

    // Must lie on another file system than the working folder, or the move can be a plain rename.
    QTemporaryDir other(otherFs + QStringLiteral("/filecopy-bench-XXXXXX"));
    const fs::path away = other.path().toStdString();
    const double move = Time([&] {
        // This uses up the copies in "ours", so it has to follow the replace pass.
        for (const fs::path& p : photos)
            MoveFile(root / "ours" / ("copy_" + p.filename().string()), away / p.filename());
    });
    // Moved photos already hold these file names in the parent folder; the subfolder keeps cp from
    // overwriting them.
    fs::create_directories(away / "cp");
    const double cpMove = Time([&] {
        for (const fs::path& p : photos) {
            const QString target = QString::fromStdString((away / "cp" / p.filename()).string());
            QProcess::execute("cp", {QString::fromStdString((root / "cp" / p.filename()).string()), target});
            QProcess::execute("sync", {target});
        }
    });
    Report("move across file systems", move, cpMove, "cp+sync");
    return 0;
}
