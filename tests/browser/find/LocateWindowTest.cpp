#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "browser/find/frmLocate.h"

using namespace browser::find;

namespace {

TEST(LocateWindow, FindsAndSummarisesWhatTheSearchStringAsks)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("sub"));
    for (const char* name : {"a.jpg", "sub/b.jpg", "sub/c.gif", "d.txt"}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    bool exited = false;
    frmLocate window(dir.path(), [&exited] { exited = true; });
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Find Files"));
    EXPECT_FALSE(window.findButton()->isEnabled());
    window.setSearchText(QStringLiteral("*.jpg;*.gif"));
    EXPECT_TRUE(window.findButton()->isEnabled());
    window.setFolder(dir.path());
    window.findButton()->click();
    EXPECT_FALSE(window.isSearching());
    EXPECT_EQ(window.results()->count(), 3);
    EXPECT_EQ(window.statusText(), QStringLiteral("3  Files Found      .jpg - 2    .gif - 1"));

    window.setIncludeSubfolders(false);
    window.StartSearch();
    EXPECT_EQ(window.results()->count(), 1);
    EXPECT_FALSE(exited);
}

} // namespace
