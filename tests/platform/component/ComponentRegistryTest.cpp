// The per-user component registry file.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/component/ComponentRegistry.h"

using platform::component::ComponentRegistry;

// The writing registry goes out of scope before a second one opens the same path, so what is
// checked has passed through the file. The folder "sub" does not exist beforehand, so the first
// write has to create it.
TEST(ComponentRegistry, KeepsKeysAndValuesAcrossReads)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("sub/components.ini");
    {
        ComponentRegistry registry(file);
        // An empty value name stands for the key's own default value; the named value set next
        // sits beside it under the same key.
        EXPECT_TRUE(registry.setValue("CLSID\\{A}\\InprocServer32", {}, "/usr/lib/x y.so"));
        EXPECT_TRUE(registry.setValue("CLSID\\{A}\\InprocServer32", "ThreadingModel", "Apartment"));
        EXPECT_TRUE(registry.createKey("CLSID\\{A}\\Control"));
        EXPECT_TRUE(registry.setValue("Quorvel.Waypoint", {}, "Quorvel Markwell Class "));
    }
    const ComponentRegistry registry(file);
    EXPECT_EQ(registry.value("clsid\\{a}\\inprocserver32").value_or(""), "/usr/lib/x y.so"); // any letter case
    EXPECT_EQ(registry.value("CLSID\\{A}\\InprocServer32", "threadingmodel").value_or(""), "Apartment");
    EXPECT_EQ(registry.value("Quorvel.Waypoint").value_or(""), "Quorvel Markwell Class "); // the blank stays
    EXPECT_TRUE(registry.keyExists("CLSID\\{A}\\Control"));
    // CLSID itself was neither set nor created; a key exists as soon as a deeper one does.
    EXPECT_TRUE(registry.keyExists("CLSID"));
    // A key made by createKey has no default value: it exists, yet value() returns nothing rather
    // than an empty text.
    EXPECT_FALSE(registry.value("CLSID\\{A}\\Control").has_value());
    EXPECT_FALSE(registry.keyExists("CLSID\\{B}"));
    QStringList children = registry.subkeys("CLSID\\{A}");
    children.sort();
    EXPECT_EQ(children, QStringList({"Control", "InprocServer32"}));
}

// "P" is a textual prefix of "P.1", so a deletion has to match whole path parts: removing P takes
// P alone, while removing CLSID\{A} also takes its ProgID child.
TEST(ComponentRegistry, DeletesWholeTreesOnly)
{
    QTemporaryDir dir;
    ComponentRegistry registry(dir.filePath("components.ini"));
    registry.setValue("CLSID\\{A}", {}, "a");
    registry.setValue("CLSID\\{A}\\ProgID", {}, "P.1");
    registry.setValue("CLSID\\{AB}", {}, "ab");
    registry.setValue("P.1", {}, "x");
    registry.setValue("P", {}, "y");
    EXPECT_TRUE(registry.deleteTree("CLSID\\{A}"));
    EXPECT_TRUE(registry.deleteTree("P"));
    const ComponentRegistry reread(registry.filePath());
    EXPECT_FALSE(reread.keyExists("CLSID\\{A}"));
    EXPECT_FALSE(reread.keyExists("CLSID\\{A}\\ProgID"));
    EXPECT_EQ(reread.value("CLSID\\{AB}").value_or(""), "ab");
    EXPECT_EQ(reread.value("P.1").value_or(""), "x");
    EXPECT_FALSE(reread.keyExists("P"));
}

TEST(ComponentRegistry, ADamagedFileReadsAsWhatCanBeRead)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("components.ini");
    QFile damaged(file);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The first section header lacks its closing bracket, so the value after it belongs to no key
    // and is dropped; reading picks up again at [P].
    damaged.write("garbage\n[CLSID\\\\{A}\n@=lost\n[P]\n@=kept\n\x00\xFF\xFE");
    damaged.close();
    ComponentRegistry registry(file);
    EXPECT_EQ(registry.value("P").value_or(""), "kept");
    EXPECT_FALSE(registry.keyExists("CLSID\\{A}"));
    EXPECT_TRUE(registry.setValue("Q", {}, "new"));
    EXPECT_EQ(ComponentRegistry(file).value("Q").value_or(""), "new");
}

TEST(ComponentRegistry, ReportsAFileThatCannotBeWritten)
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The failure rests on the path and not on permissions, so it happens for the superuser too.
    ComponentRegistry registry(dir.filePath("file/components.ini")); // its folder is a file
    EXPECT_FALSE(registry.setValue("P", {}, "x"));
    EXPECT_FALSE(registry.lastError().isEmpty());
}
