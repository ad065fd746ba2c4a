// The main window's layout at its first-start size (800 x 600) and larger: the place-name
// panel's list and captions, new map windows, the panels beside the map windows, the tiles.
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRegularExpression>
#include <QScreen>
#include <QSlider>
#include <QTreeWidget>
#include <QUrlQuery>

#include "FakeHttpServer.h"
#include "HostedWindow.h"
#include "trailbook/census/CensusRequest.h"
#include "trailbook/gps/GpsPanel.h"
#include "trailbook/mapwindows/Form_TesselCtrl.h"
#include "trailbook/placesearch/PlaceSearchPanel.h"

using namespace trailbook;

namespace {

// A widget's rectangle in another's coordinates.
QRect rectIn(const QWidget* widget, const QWidget* ancestor)
{
    return QRect(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
}

// Border and padding a one-line push button of this caption puts around it.
QSize buttonPadding(const QPushButton* button)
{
    // A fresh button's size hint covers its caption on one line, so taking away the text's width
    // and height leaves the frame alone.
    const QPushButton probe(button->text());
    const QFontMetrics fm = button->fontMetrics();
    return probe.sizeHint() - QSize(fm.horizontalAdvance(button->text()), fm.height());
}

// The caption shows whole: on one line, or wrapped between words inside the button.
void expectCaptionFits(const QPushButton* button)
{
    const QFontMetrics fm = button->fontMetrics();
    const QSize room = button->size() - buttonPadding(button);
    if (fm.horizontalAdvance(button->text()) <= room.width())
        return; // on one line
    // Wrapping does not split a word, so each word has to fit the width by itself. With 60 pixels
    // of room, a caption of 90 made of words of 50 and 35 passes here and goes on two lines.
    for (const QString& word : button->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        EXPECT_LE(fm.horizontalAdvance(word), room.width()) << button->objectName().toStdString();
    // The height of 10000 only gives the text space to wrap; the rectangle returned is the height
    // really needed. Two lines of 14 pixels need 28, which must not exceed the button's inner
    // height.
    const QRect wrapped
        = fm.boundingRect(QRect(0, 0, room.width(), 10000), Qt::AlignCenter | Qt::TextWordWrap, button->text());
    EXPECT_LE(wrapped.height(), room.height()) << button->objectName().toStdString();
}

// Adds a census server and helpers that measure in a common coordinate system. Layout changes
// arrive through posted events, so geometry is read only after settle() has let them run.
class MainLayout : public HostedWindow
{
protected:
    QRect viewportInWindow() const { return rectIn(window->mdiArea()->viewport(), window.get()); }
    QList<QMdiSubWindow*> children() const { return window->mdiArea()->subWindowList(); }
    void settle() { QApplication::processEvents(); }
    void expectChildrenInside()
    {
        // A child's geometry includes its frame and is relative to the viewport, so it is compared
        // with the viewport's own rectangle, which starts at 0,0.
        const QRect area = window->mdiArea()->viewport()->rect();
        for (const QMdiSubWindow* child : children())
            EXPECT_TRUE(area.contains(child->geometry()))
                << child->windowTitle().toStdString() << " at " << child->geometry().x() << "," << child->geometry().y()
                << " " << child->width() << "x" << child->height() << " in " << area.width() << "x" << area.height();
    }
    void openEveryView()
    {
        // The census address goes into the settings object handed to the window, unlike the tile
        // address, and is there before the census view is toggled on.
        settings.set(census::kServiceSection, census::kServiceKey, QString::fromLatin1(censusServer.baseUrl()));
        open();
        maps.toggleTopoView();
        maps.toggleCensusView();
        settle();
    }
    // The cast is not checked, so the view must be a Form_TesselCtrl.
    QSlider* sliderOf(MapWindow* view) { return dynamic_cast<Form_TesselCtrl*>(view)->zoomSlider(); }
    void chooseFromWindowMenu(const char* name)
    {
        // The first menu found is only a starting value; the loop replaces it with the one whose
        // title matches.
        auto* menu = window->findChild<QMenu*>();
        for (QMenu* m : window->findChildren<QMenu*>())
            if (m->title() == QStringLiteral("&Window"))
                menu = m;
        // Qt emits this signal when a menu is about to open. Triggering the action directly skips
        // that, so it is emitted here to let connected handlers bring the menu up to date first.
        emit menu->aboutToShow();
        window->findChild<QAction*>(QString::fromLatin1(name))->trigger();
        settle();
    }

    FakeHttpServer censusServer{[](const auto&) {
        return FakeHttpServer::Reply{FakeHttpServer::page(200, "<html><body>census</body></html>", "text/html")};
    }};
};

TEST_F(MainLayout, ThePlaceNamePanelShowsEveryColumnAndWholeCaptionsWithoutWideningTheWindow)
{
    FakeHttpServer server([](const auto&) {
        return FakeHttpServer::Reply{
            FakeHttpServer::page(200,
                                 "[2]\r\nheader\r\nPA|Spring Creek|Stream|Centre|40.80|-77.87|1000|Bellefonte\r\n"
                                 "PA|Mount Davis|Summit|Somerset|39.78|-79.18|3213|Markleton\r\n")};
    });
    setTrailbookSetting(QStringLiteral("PlaceSearchService"), QString::fromLatin1(server.baseUrl()));
    open();
    ASSERT_EQ(window->size(), QSize(800, 600));
    click("CmdGNIS");
    click("CmdGNISAdvanced");
    click("CmdSearchGNIS");
    QTreeWidget* list = window->placePanel()->resultList();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    // The first-start size, a larger one, and the narrowest the window allows.
    const QSize narrowest(window->minimumSizeHint().width(), 600);
    // The third size must really be no wider than the first-start size for the shrinking case to
    // mean anything.
    ASSERT_LE(narrowest.width(), 800);
    for (const QSize size : {QSize(800, 600), QSize(1200, 900), narrowest}) {
        window->resize(size);
        settle();
        // A layout whose minimum exceeds the requested size would make the window larger than
        // asked, so equality shows that the panel did not widen it.
        EXPECT_EQ(window->size(), size);
        const QHeaderView* header = list->header();
        for (int column = 0; column < header->count(); ++column) {
            const QString caption = list->headerItem()->text(column);
            // Positions are relative to the visible part of the header: a negative one is scrolled
            // off to the left. On the right, a column starting at 300 and 90 wide needs a viewport
            // of at least 390.
            EXPECT_GE(header->sectionViewportPosition(column), 0) << caption.toStdString();
            EXPECT_LE(header->sectionViewportPosition(column) + header->sectionSize(column), list->viewport()->width())
                << caption.toStdString();
            EXPECT_GE(header->sectionSize(column), header->fontMetrics().horizontalAdvance(caption))
                << caption.toStdString();
        }
        QWidget* panel = list->parentWidget();
        for (const QPushButton* button : panel->findChildren<QPushButton*>()) {
            // The panel was expanded with CmdGNISAdvanced above, so the buttons of that part are
            // expected to show as well.
            ASSERT_TRUE(button->isVisible());
            expectCaptionFits(button);
            EXPECT_TRUE(panel->rect().contains(rectIn(button, panel))) << button->objectName().toStdString();
        }
    }
}

TEST_F(MainLayout, NewMapWindowsOpenInsideTheArea)
{
    openEveryView();
    // The list comes in creation order by default, so indexes 0, 1 and 2 are the aerial,
    // topographic and census views.
    ASSERT_EQ(children().size(), 3);
    expectChildrenInside();
    // The aerial view, opened with the main window, has room for its own size.
    EXPECT_EQ(dynamic_cast<QWidget*>(maps.aerialView())->size(), QSize(480, 400));
    // Each new window stands apart from the one before, so its caption shows.
    EXPECT_NE(children()[1]->pos(), children()[0]->pos());
    EXPECT_NE(children()[2]->pos(), children()[1]->pos());
}

TEST_F(MainLayout, ThePanelsLeaveEveryMapWindowsRowInView)
{
    open();
    auto* view = dynamic_cast<Form_TesselCtrl*>(maps.aerialView());
    ASSERT_NE(view, nullptr);
    chooseFromWindowMenu("mnuWindowTileHorizontal"); // the window fills the area
    QWidget* row = view->findChild<QWidget*>(QStringLiteral("PictureAerial"));
    QWidget* gnis = window->findChild<QWidget*>(QStringLiteral("PanelGnis"));
    QWidget* gps = window->findChild<QWidget*>(QStringLiteral("PanelGps"));
    click("CmdGNIS");
    for (QWidget* panel : {gps, gnis}) {
        if (panel == gps)
            window->gpsPanel()->showWaypointPanel(); // as a finished download shows it
        else
            click("CmdGNISAdvanced");
        settle();
        ASSERT_TRUE(panel->isVisible());
        // Row and panel have different parents, so both are mapped to the main window before they
        // are compared. They are measured after settle(), because showing a panel can move the map
        // area.
        const QRect rowRect = rectIn(row, window.get());
        EXPECT_TRUE(viewportInWindow().contains(rowRect)) << panel->objectName().toStdString();
        // Lying inside the viewport is not enough: a panel drawn over the area would still hide
        // the row.
        EXPECT_FALSE(rowRect.intersects(rectIn(panel, window.get()))) << panel->objectName().toStdString();
        expectChildrenInside();
        for (const QPushButton* button : panel->findChildren<QPushButton*>()) {
            expectCaptionFits(button);
            EXPECT_TRUE(panel->rect().contains(rectIn(button, panel))) << button->objectName().toStdString();
        }
    }
}

TEST_F(MainLayout, TileVerticalKeepsTheZoomSliderUsable)
{
    openEveryView();
    chooseFromWindowMenu("mnuWindowTileVertical");
    expectChildrenInside();
    for (MapWindow* view : {maps.aerialView(), maps.topoView()}) {
        QSlider* slider = sliderOf(view);
        // MapWindow does not give access to the widget's geometry, so the view is cast across to
        // QWidget.
        auto* form = dynamic_cast<QWidget*>(view);
        EXPECT_GE(slider->width(), 80);
        EXPECT_TRUE(form->rect().contains(rectIn(slider, form)));
    }
    for (const QMdiSubWindow* child : children()) {
        // The inner widget is measured, not the subwindow, so the title bar and frame do not count
        // as room for the buttons.
        const QWidget* form = child->widget();
        for (const QPushButton* button : form->findChildren<QPushButton*>()) {
            expectCaptionFits(button);
            EXPECT_TRUE(form->rect().contains(rectIn(button, form))) << button->text().toStdString();
        }
    }
    // Changing from one tiling to the other must fit the windows again, starting from sizes the
    // first one left.
    chooseFromWindowMenu("mnuWindowTileHorizontal");
    expectChildrenInside();
}

// After a re-centre the map's last rows above the window's bottom row come from the tiles of
// the drawing just made (each tile's colour names its numbers), and the rows by which the map,
// snapped to a multiple of 4 pixels, reaches beneath that row show the row, not the map.
TEST_F(MainLayout, AfterARecentreTheMapEndsWithItsOwnTilesAtTheRow)
{
    open();
    auto* view = dynamic_cast<Form_TesselCtrl*>(maps.aerialView());
    ASSERT_NE(view, nullptr);
    view->resize(480, 402); // 329 pixels for the map: the control makes it 332
    // Finishes the redraw owed to the resize now, so that its tile requests fall before the count
    // taken below.
    view->settleResize();
    settle();
    const qsizetype before = tileServer.requests().size();
    // The answer is queued before the command runs, since the scripted dialog takes it as soon as
    // it is asked.
    dialogs.centreAnswers.push_back(TypedCentre{QStringLiteral("40.43"), QStringLiteral("-80.03")});
    window->findChild<QAction*>(QStringLiteral("mnuCenter"))->trigger();
    settle();
    const QStringList drawn = tileServer.requests().mid(before);
    ASSERT_FALSE(drawn.isEmpty());
    // Colours of the tiles requested by this drawing. A pixel left from the earlier drawing, at a
    // tile number not asked for again, has a colour outside this set.
    QSet<QRgb> own;
    for (const QString& target : drawn) {
        // QUrlQuery expects the bare query, so everything up to and including the question mark is
        // dropped.
        const QUrlQuery query(target.mid(target.indexOf(QLatin1Char('?')) + 1));
        own << FakeTileServer::colourOf(query.queryItemValue(QStringLiteral("X")).toInt(),
                                        query.queryItemValue(QStringLiteral("Y")).toInt());
    }
    QWidget* map = view->mapWidget();
    const QWidget* row = view->findChild<QWidget*>(QStringLiteral("PictureAerial"));
    // Without an overlap the rectangle beneath the row would be empty and its check would pass
    // without looking at a pixel. With 332 pixels of map and the row at 329, three lines overlap.
    ASSERT_GT(map->height(), row->y());
    // Taken from the screen rather than rendered from one widget, so it shows which of the
    // overlapping widgets ends up on top.
    const QImage screen = window->screen()->grabWindow(window->winId()).toImage();
    const QPoint origin = map->mapTo(window.get(), QPoint(0, 0));
    // Counts the pixels for which wrong() holds, in a rectangle given in map coordinates. The
    // alpha byte is forced to opaque because QRgb comparison includes it. Widget and image pixels
    // are matched one to one, which requires a device pixel ratio of 1.
    auto count = [&](const QRect& rect, auto wrong) {
        int n = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                n += wrong(screen.pixel(origin + QPoint(x, y)) | 0xFF000000) ? 1 : 0;
        return n;
    };
    // Left of the credit mark, which sits at the picture's lower right.
    const QRect lastRows(0, row->y() - 8, map->width() / 2, 8);
    EXPECT_EQ(count(lastRows, [&](QRgb c) { return !own.contains(c); }), 0);
    // The row's y is used as a map coordinate, which holds while the map starts at the top of the
    // row's parent. A view 480 wide with three overlapping lines gives 1440 pixels, and each must
    // have the row's background colour.
    const QRect beneath(0, row->y(), view->width(), map->height() - row->y());
    const QRgb rowColour = row->palette().color(QPalette::Window).rgb();
    EXPECT_EQ(count(beneath, [&](QRgb c) { return c != rowColour; }), 0)
        << "of " << beneath.width() * beneath.height() << " pixels beneath the row's top edge";
}

} // namespace
