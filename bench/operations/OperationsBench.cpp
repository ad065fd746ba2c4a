// Rotate 90, bicubic half size, median 5 x 5, gamma and the histogram on a 12-MP picture,
// against vips and gm convert on the same picture in the same run.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <functional>

#include "platform/imaging/operations/Operations.h"

namespace ops = platform::imaging::operations;

namespace {

// Draws a diagonal gradient with noise from a fixed seed, so each run of the bench works on the
// same pixels for a given size.
QImage Photo(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < size.height(); ++y) {
        // A Format_RGB32 row is an array of 32-bit pixels, so it can be filled as QRgb directly;
        // qRgb also sets the alpha byte to 255, which that format requires.
        auto* px = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // From -20 to 19, added alike to the three channels. Red, for one, runs from 30 to 229
            // before the noise and so stays within 10 to 248.
            const int n = int(random.bounded(40u)) - 20;
            px[x] = qRgb(qBound(0, x * 200 / size.width() + 30 + n, 255),
                         qBound(0, y * 180 / size.height() + 40 + n, 255),
                         qBound(0, (x + y) * 120 / (size.width() + size.height()) + 60 + n, 255));
        }
    }
    return image;
}

// Best of repeat runs, in seconds; a failing tool gives NaN.
double Best(int repeat, const std::function<bool()>& run)
{
    // Starts above any real time, so the first run that succeeds sets it; repeat must be at least
    // 1, or infinity comes back.
    double best = INFINITY;
    for (int i = 0; i < repeat; ++i) {
        QElapsedTimer timer;
        timer.start();
        // One failure ends the series and drops the times already taken.
        if (!run())
            return NAN;
        best = std::min(best, timer.nsecsElapsed() / 1e9);
    }
    return best;
}

// True only when the program started, ended within ten minutes and returned 0. The caller's clock
// therefore covers process start-up too.
bool Tool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(600000) && process.exitCode() == 0;
}

struct Line
{
    const char* name;
    std::function<QImage(const QImage&)> ours;
    QStringList vips; // with IN and OUT in place of the files
    QStringList gm;   // gm convert IN <these> OUT
};

// Swaps only arguments that are exactly IN or OUT. The list is taken by value, so the table's
// entry keeps its placeholders for the next run.
QStringList Filled(QStringList args, const QString& in, const QString& out)
{
    for (QString& a : args)
        a = a == QLatin1String("IN") ? in : a == QLatin1String("OUT") ? out : a;
    return args;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({"megapixels", "picture size", "mp", "12"});
    parser.addOption({"repeat", "best of n runs", "n", "3"});
    parser.addHelpOption();
    parser.process(app);
    const double mp = parser.value("megapixels").toDouble();
    const int repeat = std::max(1, parser.value("repeat").toInt());
    // A 4:3 picture of mp million pixels has width * width * 3 / 4 of them, so 12 gives the root
    // of 16,000,000: 4000 wide and 3000 high.
    const int width = int(std::lround(std::sqrt(mp * 1e6 * 4 / 3)));
    const QImage picture = Photo(QSize(width, width * 3 / 4));
    QTemporaryDir dir;
    const QString ppm = dir.filePath("in.ppm"), native = dir.filePath("in.v");
    // The same pixels in two forms: the PPM that gm reads and the native file that vips reads.
    // Ours takes the picture from memory.
    if (!picture.convertToFormat(QImage::Format_RGB888).save(ppm) || !Tool("vips", {"copy", ppm, native}))
        return fprintf(stderr, "cannot write the input\n"), 1;
    const QString ppmOut = dir.filePath("out.ppm"), nativeOut = dir.filePath("out.v");
    // What a run costs besides the operation: reading the whole picture and writing a tiny one.
    const double gmCopy = Best(repeat, [&] { return Tool("gm", {"convert", ppm, "-crop", "1x1+0+0", ppmOut}); });
    // Reads every pixel but writes no picture, so writing the output stays in the vips figures.
    const double vipsCopy = Best(repeat, [&] { return Tool("vips", {"avg", native}); });
    // Each row must ask all sides for the same operation: for the median, rank 12 counted from 0
    // is the middle of 5 x 5 = 25 values, and gm's radius 2 spans 2 + 1 + 2 = 5 pixels.
    const Line lines[] = {
        {"rotate 90",
         [](const QImage& p) { return ops::Rotate(p, 9000, true, 0); },
         {"rot", "IN", "OUT", "d90"},
         {"-rotate", "90"}},
        {"resize half, bicubic",
         [](const QImage& p) { return ops::Resize(p, p.width() / 2, p.height() / 2, ops::ResizeMethod::Bicubic); },
         {"resize", "IN", "OUT", "0.5", "--kernel", "cubic"},
         {"-filter", "Catrom", "-resize", "50%"}},
        {"median 5x5",
         [](const QImage& p) { return ops::MedianFilter(p, 5); },
         {"rank", "IN", "OUT", "5", "5", "12"},
         {"-median", "2"}},
        {"gamma 1.5",
         [](const QImage& p) { return ops::GammaCorrect(p, 150); },
         {"gamma", "IN", "OUT", "--exponent", "1.5"},
         {"-gamma", "1.5"}},
        {"histogram",
         [](const QImage& p) {
             // The counts are no picture, so the input is handed back as the sign of success;
             // testing a count makes use of the result.
             const auto counts = ops::Histogram(p, ops::HistogramChannel::Master);
             return counts[0] >= 0 ? p : QImage();
         },
         {"hist_find", "IN", "OUT"},
         {}},
    };
    printf("%d x %d picture, best of %d; tool times exclude reading the file\n", picture.width(), picture.height(),
           repeat);
    printf("%-22s %10s %10s %10s %8s\n", "operation", "ours s", "vips s", "gm s", "ratio");
    for (const Line& line : lines) {
        const double ours = Best(repeat, [&] { return !line.ours(picture).isNull(); });
        const double vips = Best(repeat, [&] { return Tool("vips", Filled(line.vips, native, nativeOut)); }) - vipsCopy;
        const double gm = line.gm.isEmpty()
            ? NAN
            : Best(repeat, [&] {
                  return Tool("gm", QStringList{"convert", ppm} + line.gm + QStringList{ppmOut});
              }) - gmCopy;
        // gm is NaN when it has no such command or failed, and vips then stands alone. A NaN from
        // vips passes through to the ratio.
        const double fastest = std::isnan(gm) ? vips : std::min(vips, gm);
        // Above 1 ours is slower: 0.030 s against a fastest tool of 0.020 s prints 1.50. The floor
        // keeps the division valid when subtracting the start-up and reading cost leaves zero or
        // less.
        printf("%-22s %10.3f %10.3f %10.3f %8.2f\n", line.name, ours, vips, gm, ours / std::max(fastest, 1e-6));
    }
    return 0;
}
