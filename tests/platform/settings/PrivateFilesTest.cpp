// The suite's own folders and files under the usual umask: folders 0700, files 0600, what an
// earlier version left wider tightened, and the user's shared homes left as they are.
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/component/ComponentRegistry.h"
#include "platform/net/HttpCache.h"
#include "platform/settings/PrivateFolders.h"
#include "platform/settings/SettingsStore.h"
#include "platform/shell/Wallpaper.h"
#include "support/TempUserDirs.h"

namespace {

// Keeps the permission bits with set-id and sticky and drops the file type. A path that cannot be
// read gives 0, which equals none of the modes expected here, so a missing file fails the check.
mode_t ModeOf(const QString& path)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// A failed ASSERT leaves only this helper; the calling test is marked as failed but runs on.
void SetMode(const QString& path, mode_t mode)
{
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

// Every test runs under the umask most systems give their users.
class PrivateFiles : public ::testing::Test
{
protected:
    // The mask belongs to the whole process, so it is put back after each test. With 022 a plain
    // new folder gets 0777 & ~022 = 0755 and a plain new file 0644, so 0700 and 0600 can only come
    // from the code under test.
    void SetUp() override { m_oldMask = ::umask(022); }
    void TearDown() override { ::umask(m_oldMask); }

    // Must stay declared before cacheHome: members are set up in this order, and the cache
    // location is to be looked up after the user folders have been redirected.
    TempUserDirs dirs;
    const QString cacheHome = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);

private:
    mode_t m_oldMask = 0;
};

TEST_F(PrivateFiles, FoldersBelowTheSharedHomeAre0700AndTheHomeKeepsItsMode)
{
    QTemporaryDir root;
    const QString home = root.filePath("home/.config"); // missing: made with the usual modes
    QString error;
    // Three levels are missing here. The home gets the mode the umask gives, and the two levels
    // below it become private.
    ASSERT_TRUE(platform::EnsurePrivateFolder(home + "/lumora/deep", home, &error)) << error.toStdString();
    EXPECT_EQ(ModeOf(home), 0755u);
    EXPECT_EQ(ModeOf(home + "/lumora"), 0700u);
    EXPECT_EQ(ModeOf(home + "/lumora/deep"), 0700u);

    // An earlier version's wide folders are tightened; a home of any mode stays so.
    SetMode(home, 0751);
    // The folder between the home and the one asked for is widened too, since tightening just the
    // last level would leave it open.
    SetMode(home + "/lumora", 0755);
    SetMode(home + "/lumora/deep", 0777);
    ASSERT_TRUE(platform::EnsurePrivateFolder(home + "/lumora/deep", home));
    EXPECT_EQ(ModeOf(home), 0751u);
    EXPECT_EQ(ModeOf(home + "/lumora"), 0700u);
    EXPECT_EQ(ModeOf(home + "/lumora/deep"), 0700u);

    // The home itself is never the suite's.
    ASSERT_TRUE(platform::EnsurePrivateFolder(home, home));
    // Folder and home are the same path here, so nothing lies below the home and 0751 must remain.
    EXPECT_EQ(ModeOf(home), 0751u);

    // A folder outside the home is the suite's alone, its parent untouched.
    ASSERT_TRUE(platform::EnsurePrivateFolder(root.filePath("elsewhere/own"), home));
    // Outside the home, only the last folder is made private. The parent created on the way gets
    // the usual 0755, unlike "lumora" above, which lies below the home.
    EXPECT_EQ(ModeOf(root.filePath("elsewhere")), 0755u);
    EXPECT_EQ(ModeOf(root.filePath("elsewhere/own")), 0700u);

    // A file where the folder should be is no folder.
    QFile plain(root.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    EXPECT_FALSE(platform::EnsurePrivateFolder(root.filePath("plain"), root.path(), &error));
    // The message names the path that was in the way.
    EXPECT_TRUE(error.contains("plain")) << error.toStdString();
}

TEST_F(PrivateFiles, SettingsAndRegistryFilesAre0600InA0700Folder)
{
    const QString folder = dirs.configHome() + "/lumora";
    platform::SettingsStore store(folder + "/Trailbook.ini");
    ASSERT_TRUE(store.set("Settings", "LastLat", "40.1"));
    platform::component::ComponentRegistry registry(folder + "/components.ini");
    // An empty name sets the key's default value.
    ASSERT_TRUE(registry.setValue("Tessel", {}, "here"));
    EXPECT_EQ(ModeOf(dirs.configHome()), 0755u);
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_EQ(ModeOf(folder + "/Trailbook.ini"), 0600u);
    EXPECT_EQ(ModeOf(folder + "/components.ini"), 0600u);
}

TEST_F(PrivateFiles, AStoreAnEarlierVersionLeftReadableIsTightenedWhenOpened)
{
    const QString folder = dirs.configHome() + "/lumora";
    const QString path = platform::SettingsStore::filePathFor("Private Files Test");
    ASSERT_TRUE(path.startsWith(folder));
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("[Globals]\r\ngsPath=/home/someone/photos/\r\n");
    old.close();
    // Set outright, so that the folder and the file start out wide whatever mode they were created
    // with.
    SetMode(folder, 0755);
    SetMode(path, 0644);

    // Nothing is written here, so opening the store is enough to tighten both the folder and the
    // file. The value also comes back without the carriage return of its line end.
    EXPECT_EQ(platform::SettingsStore::forApplication("Private Files Test").get("Globals", "gsPath"),
              "/home/someone/photos/");
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_EQ(ModeOf(path), 0600u);
    EXPECT_EQ(ModeOf(dirs.configHome()), 0755u);
}

TEST_F(PrivateFiles, TheHttpCacheKeepsItsEntriesPrivate)
{
    const QString folder = platform::net::HttpCache::userFolder();
    ASSERT_TRUE(folder.startsWith(cacheHome + "/lumora/"));
    ASSERT_TRUE(QDir().mkpath(cacheHome + "/lumora"));
    SetMode(cacheHome + "/lumora", 0755); // as an earlier version made it
    platform::net::HttpCache cache(folder);
    platform::net::CachedAnswer answer;
    answer.body = "a tile the user looked at";
    // The "lumora" folder was widened above and lies over the cache's own folder, so storing one
    // entry must leave both at 0700.
    ASSERT_TRUE(cache.store("http://127.0.0.1/tile/1/2/3.png", answer));
    EXPECT_EQ(ModeOf(cacheHome + "/lumora"), 0700u);
    EXPECT_EQ(ModeOf(folder), 0700u);
    const QStringList entries = QDir(folder).entryList(QDir::Files);
    // The cache picks the file name, so it is taken from the listing; ASSERT keeps first() from
    // being called on an empty list.
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(ModeOf(folder + "/" + entries.first()), 0600u);
}

TEST_F(PrivateFiles, TheDataFolderForPhotoCopiesIsPrivate)
{
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString wallpaper = platform::WallpaperFilePath();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    EXPECT_EQ(wallpaper, folder + "/Wallpaper.bmp");
    // Checked before PrivateDataFolder() is called, so the folder must be private already once the
    // wallpaper path has been asked for.
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_EQ(ModeOf(dataHome), 0755u);
    EXPECT_EQ(platform::PrivateDataFolder(), folder);
}

} // namespace
