// What the main window hands to the desktop from its Help menu, its About window and its
// Video button, through the shell seam: the user guide of the program folder, a mailto
// address with its subject, the capture program or a word why it did not start.
#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include "MainWindowTestSupport.h"
#include "browser/about/frmBrowserAbout.h"
#include "platform/shell/DesktopShell.h"
#include "platform/shell/FakeShell.h"
#include "platform/ui/MessageBoxes.h"

using namespace browser;

namespace {

const QString kProgramFolder = QStringLiteral(LUMORA_PROGRAM_DIR);

struct MainWindowHelp : ::testing::Test, MainWindowFixture
{
    std::unique_ptr<frmBrowserMain> window = start();
    platform::FakeShell shell;
    platform::ScriptedMessageBoxes boxes;

    QAction* item(const char* name) const { return window->findChild<QAction*>(QLatin1String(name)); }
};

TEST_F(MainWindowHelp, HelpOpensTheUserGuideOfTheProgramFolder)
{
    window->setProgramFolder(kProgramFolder);
    item("mnuHelpContents")->trigger();
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.value(0).toStdString();
    ASSERT_EQ(shell.opened, QStringList{kProgramFolder + "/LumoraExp.html"});
    EXPECT_TRUE(QFileInfo(shell.opened[0]).isFile());
}

// The guide covers every menu of the main window by the caption the user sees.
TEST_F(MainWindowHelp, UserGuideNamesEveryMenuOfTheMainWindow)
{
    QFile guide(kProgramFolder + "/LumoraExp.html");
    ASSERT_TRUE(guide.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(guide.readAll());
    for (QAction* menu : window->menuBar()->actions()) {
        const QString caption = menu->text().remove(QLatin1Char('&'));
        EXPECT_TRUE(text.contains("<td>" + caption + "</td>")) << caption.toStdString();
    }
}

TEST_F(MainWindowHelp, HelpWithoutTheGuideSaysSoAndOpensNothing)
{
    window->setProgramFolder(root.filePath("home"));
    item("mnuHelpContents")->trigger();
    EXPECT_TRUE(shell.opened.isEmpty());
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.texts[0].toStdString(), "The help file \"LumoraExp.html\" was not found beside the program.");
}

// The support address reaches the desktop as a mailto URL with its subject, which the
// desktop's own reading of the hand-off keeps as an address, not a file.
TEST_F(MainWindowHelp, SupportAddressHandsOverAMailtoUrlWithItsSubject)
{
    store->set("Settings", "SupportMail", "help+lumora@example.org");
    about::frmBrowserAbout about(*store, "Lumora Explorer", window.get());
    about.show();
    auto* link = about.findChild<QLabel*>(QStringLiteral("Label2"));
    ASSERT_NE(link, nullptr);
    QTest::mouseClick(link, Qt::LeftButton);
    ASSERT_EQ(shell.opened.size(), 1);
    for (const QUrl& url : {QUrl(shell.opened[0], QUrl::StrictMode), platform::DesktopShell::urlFor(shell.opened[0])}) {
        SCOPED_TRACE(url.toString().toStdString());
        ASSERT_TRUE(url.isValid());
        EXPECT_EQ(url.scheme(), "mailto");
        EXPECT_EQ(url.path(), "help+lumora@example.org");
        EXPECT_EQ(QUrlQuery(url).queryItemValue("Subject", QUrl::FullyDecoded), "Lumora Explorer Help Request");
    }
}

struct VideoCase
{
    const char* what;
    bool programThere;
    bool startSucceeds;
    const char* message; ///< the start of the message; nullptr: none
};

// Toolbar "Video" starts the capture program beside this one, or says why it did not.
TEST_F(MainWindowHelp, VideoButtonStartsTheCaptureProgramOrSaysWhyNot)
{
    const VideoCase cases[] = {
        {"no program in the folder", false, true, "The video capture program was not found at"},
        {"the program does not start", true, false, "The video capture program \""},
        {"the program starts", true, true, nullptr},
    };
    const QString folder = root.filePath("program");
    QDir().mkpath(folder);
    const QString program = folder + "/VideoCapture";
    for (const VideoCase& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(program);
        if (c.programThere) {
            QFile file(program);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        shell.started.clear();
        shell.succeed = c.startSucceeds;
        boxes.texts.clear();
        window->setProgramFolder(folder);
        item("Toolbar1Button7")->trigger();
        EXPECT_EQ(shell.started.size(), c.programThere ? 1u : 0u);
        if (c.programThere && !shell.started.empty()) {
            EXPECT_EQ(shell.started[0].program, program);
        }
        if (!c.message) {
            EXPECT_TRUE(boxes.texts.isEmpty());
            continue;
        }
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_TRUE(boxes.texts[0].startsWith(QLatin1String(c.message))) << boxes.texts[0].toStdString();
        EXPECT_TRUE(boxes.texts[0].contains(program));
        EXPECT_EQ(boxes.titles.last(), globals().gsProductName);
    }
}

} // namespace
