// The main window's commands on "the selected files" act on the items the user clicked in
// the view in use, each by its own path, in either view and after the album is tiled into
// the browser: in the list view the rows then stay the folder's while the listed files are
// the album's, and the rows outnumber them.
#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>

#include "browser/app/TiledViewFixture.h"
#include "browser/slideshow/frmSlideShow.h"
#include "platform/shell/MailClient.h"

using namespace browser;

namespace {

class ViewItemsFixture : public TiledViewFixture
{
protected:
    /// Opens the case's view, clicks its last item and Ctrl+clicks its first: those two, in
    /// view order (empty when the view did not open).
    QStringList chooseFirstAndLast(const ViewCase& c)
    {
        makePhotos();
        open(c);
        if (HasFatalFailure())
            return {};
        const QStringList items = shown(c);
        clickItems(*window, {int(items.size()) - 1, 0});
        return {items.first(), items.last()};
    }
};

/// Triggers the action that starts a slide show and gives its slides in order; the show,
/// modal, is closed as soon as it is up.
QStringList slidesShownBy(QAction* action)
{
    QStringList slides;
    QTimer poll;
    QDeadlineTimer bound(30000);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* show = qobject_cast<slideshow::frmSlideShow*>(QApplication::activeModalWidget());
        if (!show) {
            if (bound.hasExpired())
                poll.stop();
            return;
        }
        poll.stop();
        for (int i = 0; i < show->logic().count(); ++i, show->logic().next())
            slides << show->logic().currentPath();
        show->reject();
    });
    poll.start(20);
    action->trigger();
    return slides;
}

QAction* menuItem(frmBrowserMain& window, const char* name)
{
    return window.findChild<QAction*>(QLatin1String(name));
}

// File > Send attaches, and File > Delete with Yes removes, exactly the items selected: the
// last one of the view too, which the list view has beyond the tiled album's files.
TEST_F(ViewItemsFixture, SendAndDeleteTakeExactlyTheSelectedItemsInEitherViewBeforeAndAfterTiling)
{
    for (const ViewCase& c : kViewCases) {
        SCOPED_TRACE(::testing::Message() << "thumbnails " << c.thumbnails << ", tiled " << c.tile);
        const QStringList chosen = chooseFirstAndLast(c);
        ASSERT_FALSE(HasFatalFailure());

        platform::FakeMailClient mail;
        emit window->findChild<QMenu*>(QStringLiteral("mnuMainFile"))->aboutToShow();
        menuItem(*window, "mnuEmailImages")->trigger();
        ASSERT_EQ(mail.composed.size(), 1u);
        EXPECT_EQ(mail.composed[0].attachments, chosen);

        boxes.answers = {QMessageBox::Yes};
        QSignalSpy relisted(window.get(), &frmBrowserMain::listingEnded);
        menuItem(*window, "mnuDelete")->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !relisted.isEmpty(); }, 30000));
        for (const QString& photo : folder + tiled)
            EXPECT_EQ(QFile::exists(photo), !chosen.contains(photo)) << photo.toStdString();
    }
}

// View > Slide Show > Selected Images shows, and the pop-up's Add File(s) to Photo Album
// adds, exactly the items selected, in view order.
TEST_F(ViewItemsFixture, SlideShowAndAddToAlbumTakeExactlyTheSelectedItemsInEitherViewBeforeAndAfterTiling)
{
    for (const ViewCase& c : kViewCases) {
        SCOPED_TRACE(::testing::Message() << "thumbnails " << c.thumbnails << ", tiled " << c.tile);
        const QStringList chosen = chooseFirstAndLast(c);
        ASSERT_FALSE(HasFatalFailure());

        EXPECT_EQ(slidesShownBy(menuItem(*window, "mnuSlideShow")), chosen);

        QStringList album = album::ProcessAlbum().listedPaths();
        for (const QString& photo : chosen)
            album << (album.contains(photo) ? QStringList() : QStringList{photo});
        menuItem(*window, "mnuPopAdd")->trigger();
        EXPECT_EQ(album::ProcessAlbum().listedPaths(), album);
    }
}

} // namespace
