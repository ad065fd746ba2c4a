// Opening a 12-MP JPEG in the viewer's image control to the first painted frame at "Fit"
// (reduced-scale decode first, full decode after), then zoom and scroll repaints.
// See README.md for the command.
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>
#include <sys/resource.h>

#include "platform/imaging/FormatCodes.h"
#include "platform/imaging/Image.h"
#include "platform/imaging/ImageView.h"
#include "viewer/document/PixelLimit.h"
#include "viewer/document/QuickPreview.h"
#include "viewer/document/ViewerDocument.h"

using platform::imaging::ImageView;

namespace {

QImage Textured(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgb((x * 7 + y) & 255, (y * 5 ^ x) & 255, ((x * y) >> 6) & 255);
    }
    return image;
}

double Ms(QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// Paints the view into an image the way a screen repaint would.
void Repaint(ImageView& view)
{
    QImage target(view.size(), QImage::Format_RGB32);
    view.render(&target);
}

long PeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("photo.jpg"));
    platform::imaging::Image source;
    source.setPixels(Textured(4000, 3000));
    source.save(path, platform::imaging::format::ExifJpeg411, 24, 10);

    ImageView view;
    view.resize(1200, 800);
    view.setPaintSizeMode(ImageView::Fit);
    QElapsedTimer timer;
    timer.start();
    QSize full;
    view.setPreview(viewer::QuickPreview(path, view.size(), &full), full);
    Repaint(view);
    const double firstFrame = Ms(timer);
    viewer::ViewerDocument doc(QStringLiteral("bench"), 10);
    doc.load(path);
    view.setImage(doc.image());
    Repaint(view);
    const double fullFrame = Ms(timer);
    out << "12-MP JPEG (4000 x 3000), view 1200 x 800, Fit\n";
    out << "  first painted frame (reduced decode): " << firstFrame << " ms\n";
    out << "  full decode painted:                  " << fullFrame << " ms\n";

    for (int factor : {25, 50, 100, 200, 300}) {
        view.setZoomFactor(factor);
        Repaint(view); // the first paint at a new size may reduce the picture once
        timer.restart();
        const int rounds = 20;
        for (int i = 0; i < rounds; ++i) {
            view.scrollTo(QPoint(i * 37, i * 23));
            Repaint(view);
        }
        out << "  zoom " << factor << "%: scroll repaint " << Ms(timer) / rounds << " ms\n";
    }
    timer.restart();
    view.setPaintSizeMode(ImageView::Fit);
    Repaint(view);
    out << "  back to Fit, repaint: " << Ms(timer) << " ms\n";

    const QString huge = dir.filePath(QStringLiteral("huge.jpg"));
    source.setPixels(QImage(20000, 20000, QImage::Format_Grayscale8));
    source.save(huge, platform::imaging::format::Jfif, 8, 10);
    const QString refusal = viewer::PixelLimitRefusal(huge);
    out << "20000 x 20000 JPEG: " << (refusal.isEmpty() ? QStringLiteral("opens") : refusal) << "\n";
    out << "peak memory: " << PeakKilobytes() / 1024 << " MB\n";
    return 0;
}
