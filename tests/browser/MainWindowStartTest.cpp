#include <QApplication>
#include <gtest/gtest.h>

#include "browser/BrowserGlobals.h"
#include "browser/frmBrowserMain.h"

using namespace browser;

namespace {

TEST(MainWindowStart, CaptionIsProductVersionFifteenBlanksCompany)
{
    frmBrowserMain window;
    window.Form_Load();
    const QString caption = window.windowTitle();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.objectName(), QStringLiteral("frmBrowserMain"));
    EXPECT_EQ(caption, QStringLiteral("Lumora Explorer 5.2.0") + QString(15, ' ') + globals().gsCompanyName);
    EXPECT_FALSE(globals().gsCompanyName.isEmpty());
    EXPECT_EQ(globals().gsImageFilePattern.size(), 257);
}

} // namespace
