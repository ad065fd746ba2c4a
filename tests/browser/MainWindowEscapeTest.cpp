#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>
#include <gtest/gtest.h>

#include "MainWindowTestSupport.h"
#include "browser/views/ThumbnailView.h"
#include "platform/shell/FakeKeyState.h"
#include "platform/ui/MessageBoxes.h"
#include "support/QtPrinters.h"

using namespace browser;

namespace {

// A notice that stays up as a real box does: its own event loop runs while the user reads
// it, long enough for every thumbnail made ahead to be ready.
struct ReadingMessageBoxes : platform::ScriptedMessageBoxes
{
    using ScriptedMessageBoxes::inform;
    void inform(QWidget* parent, const QString& title, const QString& text, platform::BoxIcon icon) override
    {
        ScriptedMessageBoxes::inform(parent, title, text, icon);
        QElapsedTimer reading;
        reading.start();
        while (reading.elapsed() < 400) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(5);
        }
    }
};

struct EscapeFixture : ::testing::Test, MainWindowFixture
{
    ReadingMessageBoxes boxes;
    platform::FakeKeyState keys;

    // Copies of one photo with the fine detail of a camera's, big enough that the
    // thumbnail maker is still at work when the first thumbnails are handed over.
    QStringList photosNamed(const QString& stem, int count, const QString& suffix)
    {
        QImage image(1600, 1200, QImage::Format_RGB32);
        QRandomGenerator random(7);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] = qRgb(x % 256, y % 256, int(random.generate() & 255));
        }
        const QString first
            = photos() + QStringLiteral("%1%2.%3").arg(stem).arg(0, 2, 10, QLatin1Char('0')).arg(suffix);
        image.save(first, nullptr, 90);
        QStringList paths{first};
        for (int i = 1; i < count; ++i) {
            paths << photos() + QStringLiteral("%1%2.%3").arg(stem).arg(i, 2, 10, QLatin1Char('0')).arg(suffix);
            QFile::copy(first, paths.last());
        }
        return paths;
    }

    std::unique_ptr<frmBrowserMain> startEmpty()
    {
        store->set("Globals", "gsPath", root.filePath("home") + "/");
        return start();
    }
};

// The listing stops at the photo in hand when Esc came: that photo keeps its place after
// the ones before it, and nothing after it is listed, however long the notice stays up.
TEST_F(EscapeFixture, ListingStopsWhereEscCameInOrderAndCountsOnlyThat)
{
    const QStringList jpegs = photosNamed("p", 40, "jpg");
    auto window = startEmpty();
    globals().gsPath = photos();
    keys.pressEscapeAtQuestion(3);
    ASSERT_TRUE(list(*window, 1));
    EXPECT_EQ(boxes.texts, QStringList({"Browsing Directory Canceled."}));
    EXPECT_EQ(window->thumbnailView()->paths(), jpegs.mid(0, 3));
    EXPECT_EQ(window->lbFilTiffs(), jpegs.mid(0, 3));
    EXPECT_EQ(window->statusPanelText(3), "Total Images = 3");
    EXPECT_EQ(globals().gThumbnailCount, 3);
}

// With several patterns, each later pattern still gives its first file, in pattern order.
TEST_F(EscapeFixture, LaterPatternsGiveOnlyTheirFirstFileAfterTheCancel)
{
    const QStringList bitmaps = {picture("b0.bmp"), picture("b1.bmp")};
    const QStringList jpegs = photosNamed("j", 30, "jpg");
    const QStringList pngs = {picture("p0.png"), picture("p1.png")};
    auto window = startEmpty();
    globals().gsPath = photos();
    keys.pressEscapeAtQuestion(4);
    ASSERT_TRUE(list(*window, 1));
    EXPECT_EQ(boxes.texts.size(), 1);
    const QStringList expected = {bitmaps.at(0), bitmaps.at(1), jpegs.at(0), jpegs.at(1), pngs.at(0)};
    EXPECT_EQ(window->lbFilTiffs(), expected);
    EXPECT_EQ(window->statusPanelText(3), "Total Images = 5");
}

} // namespace
