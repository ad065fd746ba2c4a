#pragma once

// What the census tests share: small pictures, waiting with the window's events running, and
// showing a server's answer in a viewer.
#include <QApplication>
#include <QBuffer>
#include <QDeadlineTimer>
#include <QImage>
#include <functional>
#include <gtest/gtest.h>

#include "FakeHttpServer.h"
#include "support/PeakMemory.h"
#include "trailbook/census/CensusRequest.h"
#include "trailbook/census/CensusViewer.h"
#include "trailbook/census/FormTigerMap.h"
#include "trailbook/mapwindows/MapViewManager.h"
#include "trailbook/state/TrailbookState.h"

namespace censustest {

inline QByteArray png(const QColor& colour = Qt::blue, QSize size = {20, 10})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

inline bool waitUntil(const std::function<bool()>& done, int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// Shows what the server answers in a viewer and gives the peak memory that took, in megabytes.
inline qint64 showAnswer(trailbook::CensusViewer& viewer, const QByteArray& reply)
{
    FakeHttpServer server([&](const auto&) { return FakeHttpServer::Reply{reply}; });
    bool complete = false;
    QObject::connect(&viewer, &trailbook::CensusViewer::documentComplete, [&] { complete = true; });
    const qint64 grew = testkit::PeakGrowthMegabytes([&] {
        viewer.navigate(QString::fromLatin1(server.baseUrl()) + QStringLiteral("/cgi-bin/mapgen?x"));
        waitUntil([&] { return complete; }, 20000);
    });
    EXPECT_TRUE(complete);
    return grew;
}

// A census window shown with its viewer at 500 x 400, asking a server for its map.
struct ShownCensusWindow
{
    explicit ShownCensusWindow(const FakeHttpServer& server)
    {
        state.gsCensusBase = QString::fromLatin1(server.baseUrl()) + trailbook::census::kServicePage;
        window.resize(510, 410 + 75);
        window.show();
        window.navigate();
    }
    bool finished() const
    {
        return waitUntil([&] { return window.windowTitle() == QStringLiteral("Census Map"); }, 20000);
    }

    trailbook::TrailbookState state;
    trailbook::MapViewManager manager{state};
    trailbook::FormTigerMap window{state, manager};
};

inline int countPixels(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return count;
}

} // namespace censustest
