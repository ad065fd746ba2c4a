/*
 * Checks the album's entry list: order is kept, unlisted entries count in size() but not in
 * listedPaths(), and appendIfAbsent() refuses an exact duplicate that append() accepts.
 */
#include <gtest/gtest.h>

#include "browser/album/PhotoAlbum.h"

using namespace browser::album;

namespace {

TEST(PhotoAlbum, ListHoldsOnlyListedEntriesInOrder)
{
    PhotoAlbum album;
    album.append("/a.jpg");
    album.append("/missing.jpg", false);
    album.append("/b.jpg");
    EXPECT_EQ(album.listedPaths(), (QStringList{"/a.jpg", "/b.jpg"}));
    EXPECT_EQ(album.size(), 3);
    EXPECT_EQ(album.listedCount(), 2);
    album.dropUnlisted();
    EXPECT_EQ(album.size(), 2);
}

TEST(PhotoAlbum, AppendIfAbsentComparesExactly)
{
    PhotoAlbum album;
    EXPECT_TRUE(album.appendIfAbsent("/p/a.jpg"));
    EXPECT_FALSE(album.appendIfAbsent("/p/a.jpg"));
    EXPECT_TRUE(album.appendIfAbsent("/p/A.jpg"));
    EXPECT_EQ(album.listedPaths(), (QStringList{"/p/a.jpg", "/p/A.jpg"}));
}

TEST(PhotoAlbum, RemovingADuplicateRemovesThatEntryOnly)
{
    PhotoAlbum album;
    const quint64 first = album.append("/same.jpg");
    album.append("/other.jpg", false);
    const quint64 second = album.append("/same.jpg");
    // Removal goes by id, not path: both entries are "/same.jpg", yet only the later one goes. The
    // unlisted entry stays, hence size 2 with one listed path.
    album.remove({second});
    ASSERT_EQ(album.size(), 2);
    EXPECT_EQ(album.entries().front().id, first);
    EXPECT_EQ(album.listedPaths(), QStringList{"/same.jpg"});
    EXPECT_EQ(album.find(second), nullptr);
}

} // namespace
