// Writes that meet a full disk: the store says what happened and keeps the file it had.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/component/ComponentRegistry.h"
#include "platform/settings/AtomicWrite.h"
#include "platform/settings/SettingsStore.h"
#include "support/TinyFileSystem.h"

using platform::SettingsStore;
using platform::component::ComponentRegistry;

namespace {

// The system's own text for ENOSPC, compared word for word in the tests below.
const QString kNoSpace = "No space left on device";

// Writes to /dev/full, which takes nothing and fails as a full disk does.
bool WriteToFullDevice(const QString&, const QByteArray& bytes, QString* error)
{
    // Unbuffered, so that the failure comes back from the write itself and not from a later flush,
    // when the error could no longer be reported here.
    QFile full("/dev/full");
    if (!full.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        *error = full.errorString();
        return false;
    }
    return platform::WriteAll(full, bytes, error);
}

TEST(FullDisk, AWriteToAFullDeviceGivesTheSystemsReason)
{
    QString error;
    EXPECT_FALSE(WriteToFullDevice({}, "Lat=40.1", &error));
    EXPECT_EQ(error, kNoSpace);
}

TEST(FullDisk, TheStoreReportsTheWritersReasonAndKeepsTheValueForThisRun)
{
    QTemporaryDir dir;
    // The second argument replaces the function that writes the file, so the store meets a full
    // disk without needing one.
    SettingsStore store(dir.filePath("store.ini"), WriteToFullDevice);
    EXPECT_FALSE(store.set("Settings", "jpegQuality", "20"));
    EXPECT_EQ(store.lastError(), kNoSpace);
    // The value is changed in memory although the write failed, so the running program goes on
    // with what the user chose.
    EXPECT_EQ(store.get("Settings", "jpegQuality"), "20");
}

TEST(FullDisk, AStoreAndARegistryOnAFullFileSystemSayWhyAndKeepTheirFiles)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    // The callback gathers its results as one text of eight lines, and the checks are made on that
    // text afterwards. The order of the list below must match the indexes used there.
    const auto report = OnATinyFileSystem(folder, [&] {
        const QString big(100'000, QLatin1Char('x')); // more than the file system holds
        SettingsStore store(folder + "/store.ini");
        ComponentRegistry registry(folder + "/components.ini");
        // Both small writes must succeed for this to be true. They put the files in place that the
        // failing writes must leave whole.
        const bool small = store.set("S", "K", "one") && registry.setValue("P", {}, "one");
        const bool stored = store.set("S", "K", big);
        const bool registered = registry.setValue("P", {}, big);
        // Fresh objects read the two files again, because the store above already holds the big
        // value in memory and would hide what is on disk. QDir::Hidden makes a leftover whose name
        // starts with a dot show up too.
        return QStringList{QString::number(small),
                           QString::number(stored),
                           store.lastError(),
                           QString::number(registered),
                           registry.lastError(),
                           SettingsStore(folder + "/store.ini").get("S", "K"),
                           ComponentRegistry(folder + "/components.ini").value("P").value_or("missing"),
                           QDir(folder).entryList(QDir::Files | QDir::Hidden).join(',')}
            .join('\n');
    });
    if (!report)
        GTEST_SKIP() << "this machine does not let a test mount a small file system";
    const QStringList lines = report->split('\n');
    // Checked with ASSERT because the lines are indexed below; an error text with a line break in
    // it would also shift them and is caught here.
    ASSERT_EQ(lines.size(), 8) << report->toStdString();
    EXPECT_EQ(lines[0], "1");
    EXPECT_EQ(lines[1], "0");
    // Only the end is compared, so the store may put its own words before the system's reason.
    EXPECT_TRUE(lines[2].endsWith(": " + kNoSpace)) << lines[2].toStdString();
    EXPECT_EQ(lines[3], "0");
    EXPECT_TRUE(lines[4].endsWith(": " + kNoSpace)) << lines[4].toStdString();
    EXPECT_EQ(lines[5], "one"); // the file written before is whole
    EXPECT_EQ(lines[6], "one");
    EXPECT_EQ(lines[7], "components.ini,store.ini"); // and nothing is left beside it
}

} // namespace
