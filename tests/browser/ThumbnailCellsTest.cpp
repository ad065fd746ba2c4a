#include <QDir>
#include <QIcon>
#include <QPainter>
#include <gtest/gtest.h>
#include <random>

#include "MainWindowTestSupport.h"
#include "browser/views/ThumbnailView.h"

using namespace browser;

namespace {

struct ThumbnailCellsFixture : ::testing::Test, MainWindowFixture
{
    QByteArray oldCacheHome = qgetenv("XDG_CACHE_HOME");
    bool hadCacheHome = qEnvironmentVariableIsSet("XDG_CACHE_HOME");

    // The window takes the desktop's thumbnail cache from the environment when it is made.
    ThumbnailCellsFixture() { qputenv("XDG_CACHE_HOME", root.filePath("cache").toUtf8()); }
    ~ThumbnailCellsFixture() override
    {
        if (hadCacheHome)
            qputenv("XDG_CACHE_HOME", oldCacheHome);
        else
            qunsetenv("XDG_CACHE_HOME");
    }

    // Gradients with noise: a picture whose scaling and encoding show every difference.
    QString photo(const QString& name, QSize size, bool alpha = false) const
    {
        QImage image(size, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        std::mt19937 random(uint(size.width() * 31 + size.height()));
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                image.setPixel(x, y,
                               qRgba((x * 255 / size.width() + int(random() % 40)) % 256,
                                     (y * 255 / size.height() + int(random() % 40)) % 256, int(random() % 256),
                                     alpha ? (x + y) % 256 : 255));
        const QString path = photos() + name;
        EXPECT_TRUE(image.save(path, nullptr, 95));
        return path;
    }

    static std::vector<QImage> cells(frmBrowserMain& window)
    {
        ThumbnailView* view = window.thumbnailView();
        std::vector<QImage> pictures;
        for (int row = 0; row < view->count(); ++row)
            pictures.push_back(
                view->item(row)->data(Qt::DecorationRole).value<QIcon>().pixmap(view->iconSize()).toImage());
        return pictures;
    }
};

// A folder listed again takes its pictures from the desktop's thumbnail cache; what the
// cells show is the same to the pixel as on the first visit, which made them.
TEST_F(ThumbnailCellsFixture, ASecondVisitShowsTheCellsOfTheFirst)
{
    photo("landscape.jpg", {640, 480});
    photo("portrait.jpg", {300, 500});
    photo("small.jpg", {90, 60});
    photo("square.jpg", {128, 128});
    photo("transparent.png", {320, 200}, true);
    store->set("Globals", "gsPath", photos());
    auto window = start();
    ASSERT_EQ(window->thumbnailView()->count(), 5);
    const std::vector<QImage> first = cells(*window);
    const QString kept = root.filePath("cache/thumbnails/normal");
    ASSERT_EQ(QDir(kept).entryList(QDir::Files).size(), 5);

    ASSERT_TRUE(list(*window, 1));
    const std::vector<QImage> second = cells(*window);
    ASSERT_EQ(second.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(window->thumbnailView()->pathAt(int(i)).toStdString());
        ASSERT_FALSE(first[i].isNull());
        EXPECT_EQ(second[i].size(), first[i].size());
        EXPECT_TRUE(second[i] == first[i]);
    }
    // The cells hold pictures, not blanks: each has pixels of its photo at its centre.
    for (const QImage& cell : first)
        EXPECT_NE(cell.pixel(cell.width() / 2, cell.height() / 2), qRgba(0, 0, 0, 0));
}

} // namespace
