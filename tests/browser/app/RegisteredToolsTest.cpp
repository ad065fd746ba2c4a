#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "browser/MainWindowTestSupport.h"
#include "browser/common/CommandNames.h"
#include "browser/common/ToolDispatch.h"
#include "browser/views/ThumbnailView.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"
#include "printing/engine/PrintImages.h"
#include "printing/engine/PrinterSetup.h"
#include "printing/launchers/PrintCommands.h"
#include "printing/list/PrintList.h"
#include "support/QtPrinters.h"

using namespace browser;

namespace {

// Names each modal window as it is shown, with the file it shows, and closes it again.
struct ModalWatch : QObject
{
    QStringList seen;

    ModalWatch() { qApp->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && widget && widget->isWindow() && widget->isModal()) {
            const auto* file = widget->findChild<QLineEdit*>("txtPreviewFile");
            seen << widget->objectName() << (file ? file->text() : QString());
            QMetaObject::invokeMethod(widget, &QWidget::close, Qt::QueuedConnection);
        }
        return false;
    }
};

struct RegisteredToolsFixture : ::testing::Test, MainWindowFixture
{
    /// Runs a gesture and names the modal window it opened; empty when none opened.
    QStringList modalOpenedBy(const std::function<void()>& gesture)
    {
        ModalWatch watch;
        gesture();
        return watch.seen;
    }
};

// The program's own start-up registers the tools: with tool 1 stored, a double click and
// Enter on a photo open the metadata text editor on that photo.
TEST_F(RegisteredToolsFixture, StoredToolOneOpensTheMetadataEditorFromTheThumbnails)
{
    picture("a.jpg");
    const QString b = picture("b.jpg");
    store->set("Globals", "gsPath", photos());
    store->set("Globals", "gsImageTool", "1");
    auto window = start();
    ThumbnailView* view = window->thumbnailView();
    ASSERT_EQ(view->count(), 2);
    const QPoint onB = view->visualItemRect(view->item(1)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, onB);
    ASSERT_EQ(globals().gsCurrentFile, b);

    EXPECT_EQ(modalOpenedBy([&] { QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, onB); }),
              QStringList({"frmToolTagEdit", b}));
    EXPECT_EQ(modalOpenedBy([&] { QTest::keyClick(view, Qt::Key_Return); }), QStringList({"frmToolTagEdit", b}));
    EXPECT_EQ(view->paths(), window->lbFilTiffs());
}

// Tool numbers that no tool answers to yet open nothing and do no harm.
TEST_F(RegisteredToolsFixture, UnregisteredToolOpensNothing)
{
    picture("a.jpg");
    store->set("Globals", "gsPath", photos());
    store->set("Globals", "gsImageTool", "5");
    auto window = start();
    EXPECT_TRUE(modalOpenedBy([&] { QTest::keyClick(window->thumbnailView(), Qt::Key_Return); }).isEmpty());
}

// File > Print Setup while a job prints: the job's thread draws on the system printer, so
// the dialog that changes it is refused until the job has ended.
TEST_F(RegisteredToolsFixture, PrintSetupWhileAJobPrintsIsRefusedAndLeavesItsPrinterAlone)
{
    platform::ScriptedMessageBoxes boxes;
    platform::ScriptedFileDialogs dialogs;
    printing::ScriptedPrinterSetup printers;
    auto window = start();
    dialogs.answers = {root.filePath("printing.pdf")};
    printing::PrintList list;
    list.setItems({picture("a.jpg", 1600, 1200), picture("b.jpg", 1600, 1200)});
    ASSERT_TRUE(printing::RunPrint(printing::DefaultMultiImageValues(), list));
    ASSERT_TRUE(printing::IsPrintJobRunning());
    const int shown = printers.shown; // the job's own printer dialog
    ToolDispatch::instance().runCommand(command::kPrinterSetup);
    EXPECT_EQ(printers.shown, shown);
    EXPECT_EQ(boxes.texts, QStringList{"A print job is still running; press Esc in its Progress window to stop it."});
    ASSERT_TRUE(QTest::qWaitFor([] { return !printing::IsPrintJobRunning(); }, 120000));
    ToolDispatch::instance().runCommand(command::kPrinterSetup);
    EXPECT_EQ(printers.shown, shown + 1);
}

} // namespace
