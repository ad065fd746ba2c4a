/*
 * Writes settings through one SettingsStore and reads them back through a second one on the same
 * path, so that the file is tested and not the first store's memory. The fixture gives each test
 * its own temporary folder, and writeRaw() puts damaged text there before a store opens it.
 * Failures are expected to show as defaults, a false result, lastError() and log lines. The last
 * test leaves the fixture aside and checks where an application's file is placed.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/settings/SettingsStore.h"
#include "support/LogCapture.h"
#include "support/TempUserDirs.h"

using platform::SettingsStore;

namespace {

class SettingsStoreTest : public testing::Test
{
protected:
    // The "store" folder does not exist at first, so a store must create it on its first write.
    // The blank in the file name is part of what is tested.
    QString storePath() const { return dir.path() + "/store/Lumora Explorer.ini"; }
    void writeRaw(const QByteArray& bytes)
    {
        // Needed because QFile does not create missing folders. The file closes when the helper
        // returns, so the bytes are on disk before a store reads them.
        QDir().mkpath(QFileInfo(storePath()).absolutePath());
        QFile f(storePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QTemporaryDir dir;
};

TEST_F(SettingsStoreTest, MissingFileGivesDefaults)
{
    SettingsStore store(storePath());
    EXPECT_EQ(store.get("Globals", "gsPath", "fallback"), "fallback");
    EXPECT_EQ(store.getInt("Settings", "jpegQuality", 10), 10);
    EXPECT_TRUE(store.getBool("Settings", "mnuSearchOn.Checked", true));
    EXPECT_FALSE(QFile::exists(storePath())); // reading creates nothing
}

TEST_F(SettingsStoreTest, EveryKindOfValueRoundTrips)
{
    // Values that could upset a line-based file: line breaks, a backslash, the signs with a
    // meaning in INI text, outer blanks and a zero character. The last needs the explicit length
    // 10, as the text would otherwise end at the zero.
    const QString values[] = {
        "plain",
        "",
        "  leading and trailing blanks  ",
        "Lat=40.1\r\nLong=-79.9\r\n", // a multi-line keyword text
        "back\\slash; [brackets] = equals # hash",
        QString::fromUtf8("Ünïcödé – ünd mehr"),
        QString::fromUtf16(u"nul\0inside", 10),
        "\ttab",
    };
    {
        SettingsStore store(storePath());
        // The batch is declared after the store and so ends before it, and both are gone when the
        // file is read again.
        auto batch = store.batch();
        for (int i = 0; i < int(std::size(values)); ++i)
            store.set("Section", QString("Key%1").arg(i), values[i]);
        store.setBool("Section", "mnuZoom25.Checked", true);
        store.setBool("Section", "Falsy", false);
        store.setInt("Section", "Me.Left", -1200);
    }
    SettingsStore reread(storePath());
    // The fallback differs from every value in the list, so the empty value must be found as a
    // stored one and not taken for a missing key.
    for (int i = 0; i < int(std::size(values)); ++i)
        EXPECT_EQ(reread.get("Section", QString("Key%1").arg(i), "default"), values[i]) << i;
    // Booleans are kept as plain text, so get() sees the word that getBool() turns back into a
    // truth value.
    EXPECT_EQ(reread.get("Section", "mnuZoom25.Checked"), "True");
    EXPECT_EQ(reread.get("Section", "Falsy"), "False");
    EXPECT_TRUE(reread.getBool("Section", "mnuZoom25.Checked", false));
    EXPECT_FALSE(reread.getBool("Section", "Falsy", true));
    EXPECT_EQ(reread.getInt("Section", "Me.Left", 0), -1200);
}

TEST_F(SettingsStoreTest, KeysSectionsAndNamesAreCaseSensitiveAndExact)
{
    SettingsStore store(storePath());
    store.set("MainScreenSettings", "Me.TOp", "100");
    // Differs from the key above by one letter's case and must not overwrite it.
    store.set("MainScreenSettings", "Me.Top", "200");
    // Brackets in a section name and "=", ";" or "#" in a key would end the name early if they
    // were written bare.
    store.set("Odd [name]", "key=with;specials#", "v");
    SettingsStore reread(storePath());
    EXPECT_EQ(reread.get("MainScreenSettings", "Me.TOp"), "100");
    EXPECT_EQ(reread.get("MainScreenSettings", "Me.Top"), "200");
    EXPECT_EQ(reread.get("mainscreensettings", "Me.Top", "none"), "none");
    EXPECT_EQ(reread.get("Odd [name]", "key=with;specials#"), "v");
}

TEST_F(SettingsStoreTest, TruthValuesAreWrittenAsWords)
{
    SettingsStore store(storePath());
    store.setBool("S", "On", true);
    store.setBool("S", "Off", false);
    // The store is still open here. Without a batch, each set has reached the file by the time it
    // returns.
    QFile f(storePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_TRUE(text.contains("On=True\n")) << text.constData();
    EXPECT_TRUE(text.contains("Off=False\n")) << text.constData();
    // Case does not matter, -1 counts as true and 0 as false. Text that is none of these gives the
    // fallback, so "maybe" gives true here only because true was passed.
    EXPECT_TRUE(SettingsStore::parseBool("true", false));
    EXPECT_TRUE(SettingsStore::parseBool("-1", false));
    EXPECT_FALSE(SettingsStore::parseBool("0", true));
    EXPECT_TRUE(SettingsStore::parseBool("maybe", true));
}

TEST_F(SettingsStoreTest, DamagedFileGivesWhatCanBeReadAndDefaultsForTheRest)
{
    QByteArray garbage = "[Globals]\ngsPath=/home/ann/\nno equals sign here\n=value without key\n"
                         "[broken header\norphan=1\n[Settings]\njpegQuality=notanumber\n"
                         "thumbWidth=120\n";
    // The length is given because the bytes include zeros, at which append() would otherwise stop.
    garbage.append("\xff\xfe\x00\x01 binary \x00\x00", 14);
    writeRaw(garbage);
    SettingsStore store(storePath());
    EXPECT_EQ(store.get("Globals", "gsPath"), "/home/ann/");
    // A broken header does not leave the section before it open: the key below it must not turn up
    // in Globals.
    EXPECT_EQ(store.get("Globals", "orphan", "none"), "none");
    // The key is there but its text is no number, so the fallback 10 is used. The good line after
    // it is still read as 120.
    EXPECT_EQ(store.getInt("Settings", "jpegQuality", 10), 10);
    EXPECT_EQ(store.getInt("Settings", "thumbWidth", 100), 120);
    // and it can still be written over
    EXPECT_TRUE(store.set("Settings", "jpegQuality", "20"));
    EXPECT_EQ(SettingsStore(storePath()).getInt("Settings", "jpegQuality", 0), 20);
}

TEST_F(SettingsStoreTest, UnreadableOrOddFilesNeverCrash)
{
    QDir().mkpath(storePath()); // a folder where the file should be
    // Starts before the store is made, because the first message comes from reading the file as
    // the store opens.
    LogCapture log;
    SettingsStore store(storePath());
    EXPECT_EQ(store.get("A", "B", "d"), "d");
    EXPECT_FALSE(store.set("A", "B", "v")); // reported, not thrown
    EXPECT_FALSE(store.lastError().isEmpty());
    // Both the unreadable file and the failed write leave a trace on the adapter's category.
    ASSERT_EQ(log.messages.size(), 2) << log.messages.join('\n').toStdString();
    EXPECT_TRUE(log.messages.at(0).startsWith("lumora.settings: reading")) << log.messages.at(0).toStdString();
    EXPECT_TRUE(log.messages.at(1).startsWith("lumora.settings: cannot write")) << log.messages.at(1).toStdString();
    EXPECT_EQ(store.get("A", "B", "d"), "v"); // still held for this run
}

TEST_F(SettingsStoreTest, WritesLeaveNoTemporaryFilesAndKeepTheOldFileOnFailure)
{
    SettingsStore store(storePath());
    store.set("S", "K", "one");
    const QString folder = QFileInfo(storePath()).absolutePath();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"Lumora Explorer.ini"});

    // Without write permission on the folder, no new file can be made there and none renamed into
    // place, even though the old file itself stays writable.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    // Root writes in spite of the mode, so the failure cannot be provoked there and the checks are
    // passed over.
    const bool canStillWrite = QFileInfo(folder).isWritable(); // root ignores permissions
    if (!canStillWrite) {
        EXPECT_FALSE(store.set("S", "K", "two"));
        // A fresh store shows what the file holds; the open one may already have "two" in memory.
        EXPECT_EQ(SettingsStore(storePath()).get("S", "K"), "one");
    }
    // Given back so that QTemporaryDir can delete the folder's contents at the end.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(SettingsStoreTest, RemoveDropsKeyAndEmptySection)
{
    SettingsStore store(storePath());
    store.set("A", "x", "1");
    store.set("B", "y", "2");
    // x is the only key in A, so its removal empties the section. B must come through the rewrite
    // unchanged.
    store.remove("A", "x");
    SettingsStore reread(storePath());
    EXPECT_FALSE(reread.contains("A", "x"));
    EXPECT_EQ(reread.get("B", "y"), "2");
}

TEST(SettingsStoreLocation, FollowsXdgConfigHomeAndApplicationKey)
{
    // Must exist before filePathFor() is called, as the path is worked out from the config home in
    // force at that moment.
    TempUserDirs dirs;
    const QString path = SettingsStore::filePathFor("Trailbook");
    EXPECT_TRUE(path.startsWith(dirs.configHome())) << path.toStdString();
    EXPECT_TRUE(path.endsWith("/Trailbook.ini")) << path.toStdString();
    EXPECT_NE(path, SettingsStore::filePathFor("Lumora Explorer"));
}

} // namespace
