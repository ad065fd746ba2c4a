#include <QAction>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTimer>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "MainWindowTestSupport.h"
#include "browser/panel/InfoPanel.h"
#include "metadata/search/MetadataSearch.h"
#include "support/ImagingFixtures.h"
#include "support/PaddedHeads.h"
#include "support/PeakMemory.h"
#include "support/PhotoTools.h"

using namespace browser;

namespace {

constexpr qint64 kPaddingMb = 32;

// The longest time the window's thread went without running its event loop, from a timer
// ticking on it (the time until the first tick counts too).
class LoopWatch
{
public:
    LoopWatch()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { m_longest = qMax(m_longest, m_since.restart()); });
        m_since.start();
        m_timer.start();
    }
    qint64 longestMs() const { return qMax(m_longest, m_since.elapsed()); }

private:
    QTimer m_timer;
    QElapsedTimer m_since;
    qint64 m_longest = 0;
};

// Written out and dropped from the page cache, as a photo not read since the machine
// started is: every page of it read then is a read of the disk.
void DropFromPageCache(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

struct HugeHeadFixture : ::testing::TestWithParam<int>, MainWindowFixture
{
};

// A photo whose head is 32 MB of comment segments after the EXIF block that holds the
// description the search asks for: the search reads the few kilobytes the description and
// the photo's size need, never the filler, and nothing reads the photo on the window's
// thread (its panel included, in the listing or picked later), which answers throughout.
TEST_P(HugeHeadFixture, ASearchedListingStaysLightAndTheWindowAnswers)
{
    if (QStandardPaths::findExecutable("exiftool").isEmpty())
        GTEST_SKIP() << "exiftool is not installed";
    const int mode = GetParam();
    store->set("Globals", "gsPath", photos());
    store->set("Settings", "mnuMainViewTileBoxTileImage.Checked", mode == 1 ? "True" : "False");
    auto window = start(); // the folder is still empty: nothing is read yet

    const QString small = root.filePath("small.jpg");
    ASSERT_TRUE(writePhoto(small, 320, 240));
    ASSERT_TRUE(exiftoolWrite(small, {"-ImageDescription=Place=Rome"}));
    const QString huge = photos() + "huge.jpg";
    fixtures::WriteAll(
        huge,
        fixtures::PadJpegHead(fixtures::ReadAll(small), kPaddingMb << 20, 0xFE, fixtures::PadPlace::AfterMetadata));
    ASSERT_GT(QFileInfo(huge).size(), kPaddingMb << 20);
    DropFromPageCache(huge);

    metadata::searchCriteria() = metadata::SearchCriteria{};
    metadata::searchCriteria().searchCharacter[0] = {0, 0, "Place", "Rome", true};
    window->findChild<QAction*>("mnuSearchOn")->setChecked(true);
    qint64 longestMs = -1;
    const qint64 grewMb = testkit::PeakGrowthMegabytes([&] {
        LoopWatch watch;
        window->BrowseImages(mode);
        ASSERT_TRUE(finishListing(*window)); // the panel's read of the photo included
        longestMs = watch.longestMs();
    });
    metadata::searchCriteria() = metadata::SearchCriteria{};

    EXPECT_EQ(window->lbFilTiffs(), QStringList{huge});
    EXPECT_EQ(window->statusPanelText(3), "1 of 1 Files");
    EXPECT_EQ(window->infoPanel()->content().title, "huge.jpg");
    EXPECT_LT(longestMs, 500);
    ASSERT_GE(grewMb, 0) << "the kernel's peak memory cannot be reset here";
    // The photo's own pages mapped by the thumbnail's decode count here too (the page
    // cache's, shared): no more than those, and never a copy of the head besides.
    EXPECT_LT(grewMb, kPaddingMb * 3 / 2);

    // Picked again once it is no longer in memory: the panel reads it while the window answers.
    DropFromPageCache(huge);
    LoopWatch watch;
    if (mode == 1)
        window->LEADImgList1_MouseDown(Qt::LeftButton, 0);
    else
        window->lvSelected_MouseDown(Qt::LeftButton, 0);
    ASSERT_TRUE(finishListing(*window));
    EXPECT_LT(watch.longestMs(), 500);
    EXPECT_TRUE(window->infoPanel()->content().descriptionText.contains("Place=Rome"));
}

INSTANTIATE_TEST_SUITE_P(Modes, HugeHeadFixture, ::testing::Values(0, 1), [](const auto& info) {
    return info.param == 1 ? std::string("Thumbnails") : std::string("Details");
});

} // namespace
