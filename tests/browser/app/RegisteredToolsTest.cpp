#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "browser/MainWindowTestSupport.h"
#include "browser/views/ThumbnailView.h"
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

} // namespace
