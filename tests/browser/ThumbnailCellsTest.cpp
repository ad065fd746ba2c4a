#include <QDateTime>
#include <QDir>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <random>

#include "MainWindowTestSupport.h"
#include "browser/common/ToolDispatch.h"
#include "browser/panel/InfoPanel.h"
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

    // A photo of one colour, last changed at the given time.
    QString solidPhoto(const QString& name, QColor colour, const QDateTime& changed) const
    {
        QImage image(640, 480, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = photos() + name;
        EXPECT_TRUE(image.save(path, "JPEG", 95));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadWrite) && file.setFileTime(changed, QFileDevice::FileModificationTime));
        return path;
    }

    static QColor centre(const QImage& image) { return image.pixelColor(image.width() / 2, image.height() / 2); }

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

namespace {

// A double click opens the tool first: the clicked cell is made again on a job, after the
// tool's window could paint, and it is the cell the listing made, to the pixel.
TEST_F(ThumbnailCellsFixture, ADoubleClickOpensTheToolThenRemakesTheCellAsListed)
{
    photo("landscape.jpg", {640, 480});
    const QString portrait = photo("portrait.jpg", {300, 500});
    store->set("Globals", "gsPath", photos());
    auto window = start();
    ThumbnailView* view = window->thumbnailView();
    ASSERT_EQ(view->paths().value(1), portrait);
    const std::vector<QImage> listed = cells(*window);
    QStringList opened;
    ToolDispatch::instance().registerImageTool(0, [&opened](const QString& file) { opened << file; });
    QSignalSpy remade(view, &ThumbnailView::pictureShown);

    window->LEADImgList1_MouseDown(Qt::LeftButton, 1);
    window->LEADImgList1_DblClick();
    EXPECT_EQ(opened, QStringList({portrait}));
    EXPECT_EQ(remade.count(), 0) << "the cell is not made on the window's thread before the tool's window paints";
    EXPECT_TRUE(view->item(1)->isSelected());
    ASSERT_TRUE(until([&] { return remade.count() > 0; }));
    ToolDispatch::instance().clear();
    EXPECT_EQ(remade.at(0).at(0).toInt(), 1);
    EXPECT_TRUE(view->item(1)->isSelected());
    EXPECT_EQ(view->paths(), window->lbFilTiffs());
    const std::vector<QImage> after = cells(*window);
    EXPECT_TRUE(after.at(0) == listed.at(0));
    EXPECT_TRUE(after.at(1) == listed.at(1));
}

// A tool that changed a file asks for its cell again: the cell and the panel's picture show
// the file as it is now, never what the desktop's cache kept of it before. The cache keeps
// times in whole seconds, so an edit saved within the second its entry was made keeps the
// file's time: a time ahead of the clock puts every step of the test in that second.
TEST_F(ThumbnailCellsFixture, TheCellAndPictureMadeAgainAfterAnEditShowTheEditedFile)
{
    const QDateTime now = QDateTime::currentDateTime();
    struct Edit
    {
        QString name;
        QDateTime before, after; // the file's times when listed and once edited
    };
    const Edit edits[]
        = {{"later.jpg", now.addSecs(-600), now}, {"same second.jpg", now.addSecs(600), now.addSecs(600)}};
    for (const Edit& edit : edits)
        solidPhoto(edit.name, QColor(220, 20, 20), edit.before);
    store->set("Globals", "gsPath", photos());
    auto window = start();
    ThumbnailView* view = window->thumbnailView();
    InfoPanel* panel = window->infoPanel();
    ASSERT_EQ(view->count(), 2);
    for (int index = 0; index < 2; ++index) {
        SCOPED_TRACE(edits[index].name.toStdString());
        ASSERT_EQ(view->pathAt(index), photos() + edits[index].name);
        window->LEADImgList1_MouseDown(Qt::LeftButton, index);
        ASSERT_TRUE(until([&] { return !window->panelReading(); }));
        ASSERT_GT(centre(panel->picture()->pixmap().toImage()).red(), 180);
        ASSERT_GT(centre(cells(*window).at(index)).red(), 180);

        solidPhoto(edits[index].name, QColor(20, 200, 20), edits[index].after);
        window->UpdateImageInImageList();
        EXPECT_TRUE(until([&] { return centre(cells(*window).at(index)).green() > 180; }));
        ASSERT_TRUE(until([&] { return !window->panelReading(); }));
        const QColor shown = centre(panel->picture()->pixmap().toImage());
        EXPECT_GT(shown.green(), 180);
        EXPECT_LT(shown.red(), 60);
        EXPECT_TRUE(view->item(index)->isSelected());
    }
}

} // namespace
