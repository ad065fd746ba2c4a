// A contact sheet of camera-sized JPEGs printed to PDF through the print engine, next to
// ImageMagick's montage making the same sheets at the same resolution (README.md).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/ui/MessageBoxes.h"
#include "printing/engine/PrintImages.h"
#include "printing/engine/PrinterSetup.h"
#include "printing/engine/PrinterTarget.h"
#include "printing/list/PrintList.h"

using namespace printing;

namespace {

struct Options
{
    int count = 100;
    QString folder;
    double megapixels = 12;
};

Options parse(const QStringList& args)
{
    Options o;
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == "--count")
            o.count = args[i + 1].toInt();
        else if (args[i] == "--folder")
            o.folder = args[i + 1];
        else if (args[i] == "--megapixels")
            o.megapixels = args[i + 1].toDouble();
    }
    return o;
}

// One textured photo, copied: every copy is decoded afresh, as distinct files would be.
QStringList writePhotos(const Options& o, const QString& folder)
{
    const int w = int(std::sqrt(o.megapixels * 1e6 * 4 / 3));
    const int h = w * 3 / 4;
    const QString first = QDir(folder).filePath("photo000.jpg");
    if (!QFile::exists(first)) {
        QImage image(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < w; ++x)
                line[x] = qRgb((x * 7 + y) % 256, (y * 3 ^ x) % 256, (x * y / 97) % 256);
        }
        image.save(first, "JPG", 90);
    }
    QStringList paths{first};
    for (int i = 1; i < o.count; ++i) {
        const QString path = QDir(folder).filePath(QStringLiteral("photo%1.jpg").arg(i, 3, 10, QChar('0')));
        if (!QFile::exists(path))
            QFile::copy(first, path);
        paths << path;
    }
    return paths;
}

PrintValues contactSheet()
{
    PrintValues v;
    v.columns = 4;
    v.rows = 5;
    v.columnGap = 0.1f;
    v.rowGap = 0.1f;
    v.pageNumbers = true;
    v.captionKind = 3;
    return v;
}

long peakKilobytes()
{
    QFile status("/proc/self/status");
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

// CPU time of the calling thread: what it ran, not what it waited for.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct SheetsRun
{
    double seconds = 0;
    double longestPauseMs = 0;    ///< the longest the event loop went without running
    double longestPauseCpuMs = 0; ///< how much of it the window's thread spent running
    int cell = 0;
};

// The job runs as from a window: the call returns once it is under way and the pages
// follow while the event loop runs. A 1 ms timer ticks whenever the loop comes round;
// the longest gap between ticks (the call itself included) is the longest pause a window
// would see.
SheetsRun printSheets(const QStringList& paths, const QString& pdf)
{
    QPrinter& printer = SystemPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    PrintList list;
    list.setItems(paths);
    PrintJobArgs args;
    args.pathList = &list;
    args.target = &printer;
    args.values = contactSheet();

    SheetsRun run;
    QElapsedTimer sinceTick;
    qint64 longest = 0;
    double cpuAtTick = threadCpuMs();
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const double cpu = threadCpuMs();
        if (sinceTick.nsecsElapsed() > longest) {
            longest = sinceTick.nsecsElapsed();
            run.longestPauseCpuMs = cpu - cpuAtTick;
        }
        cpuAtTick = cpu;
        sinceTick.start();
    });
    QEventLoop loop;
    bool ended = false;
    QElapsedTimer timer;
    timer.start();
    sinceTick.start();
    cpuAtTick = threadCpuMs();
    tick.start();
    PrintImages(args, [&](const PrintJobResult& result) {
        run.cell = int(result.imageWidth);
        ended = true;
        loop.quit();
    });
    if (!ended)
        loop.exec();
    run.seconds = timer.elapsed() / 1000.0;
    run.longestPauseMs = longest / 1e6;
    return run;
}

// The same sheets with montage: 20 photos a sheet at the cell size the engine chose,
// each photo decoded at reduced scale too (jpeg:size), one sheet per process.
double montageSheets(const QStringList& paths, const QString& folder, int cell, int gap)
{
    QElapsedTimer timer;
    timer.start();
    for (int first = 0, sheet = 0; first < paths.size(); first += 20, ++sheet) {
        QStringList args{"-define", QStringLiteral("jpeg:size=%1x%1").arg(cell)};
        for (const QString& path : paths.mid(first, 20))
            args << QStringLiteral("%1[%2x%2]").arg(path).arg(cell); // resized as read: one photo at a time
        args << "-tile"
             << "4x5"
             << "-geometry" << QStringLiteral("%1x%1+%2+%2").arg(cell).arg(gap / 2) << "-density"
             << "600"
             << "-quality"
             << "90" << QDir(folder).filePath(QStringLiteral("montage-%1.jpg").arg(sheet));
        QProcess p;
        p.start("montage", args);
        if (!p.waitForFinished(600000) || p.exitCode() != 0) {
            std::printf("  montage failed: %s\n", p.readAllStandardError().constData());
            return -1;
        }
    }
    return timer.elapsed() / 1000.0;
}

} // namespace

int main(int argc, char** argv)
{
    // Offscreen unless asked otherwise: on an X server (xcb) the progress window is painted
    // there, as the program's is.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const Options o = parse(app.arguments());
    QTemporaryDir scratch;
    const QString folder = o.folder.isEmpty() ? scratch.path() : o.folder;
    QDir().mkpath(folder);
    platform::ScriptedMessageBoxes boxes; // a report would otherwise wait for a click
    ScriptedPrinterSetup printers;        // and so would the printer set-up dialog
    std::printf("Contact sheet: %d photos of %.0f MP, 4 x 5 a page on Letter at 600 dpi\n", o.count, o.megapixels);
    const QStringList paths = writePhotos(o, folder);

    const SheetsRun one = printSheets(paths.mid(0, 20), QDir(folder).filePath("one.pdf"));
    const double oneSheet = one.seconds;
    const long peakOne = peakKilobytes();
    const SheetsRun all = printSheets(paths, QDir(folder).filePath("sheets.pdf"));
    const double engine = all.seconds;
    const int cell = all.cell;
    const long peakAll = peakKilobytes();
    std::printf("engine to PDF:   %.2f s (%.1f ms a photo); one sheet %.2f s\n", engine, engine * 1000 / o.count,
                oneSheet);
    std::printf("peak memory:     %ld MB after one sheet, %ld MB after %d sheets\n", peakOne / 1024, peakAll / 1024,
                (o.count + 19) / 20);
    std::printf("cell picture:    %d x %d px\n", cell, cell);
    std::printf("longest pause:   %.1f ms of the event loop during the %d-photo job, the window's thread running "
                "%.1f ms of it (%.1f ms for one sheet, running %.1f ms)\n",
                all.longestPauseMs, o.count, all.longestPauseCpuMs, one.longestPauseMs, one.longestPauseCpuMs);
    const double montage = montageSheets(paths, folder, cell, int(contactSheet().columnGap * 600));
    if (montage > 0)
        std::printf("montage sheets:  %.2f s; ratio montage / engine = %.2f\n", montage, montage / engine);
    if (!boxes.texts.isEmpty())
        std::printf("engine said: %s\n", qPrintable(boxes.texts.join(" | ")));
    return 0;
}
