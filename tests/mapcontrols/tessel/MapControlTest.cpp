#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "FakeTileServer.h"
#include "mapcontrols/tessel/HttpTileSource.h"
#include "mapcontrols/tessel/MapControl.h"
#include "mapcontrols/tessel/MapExport.h"
#include "mapcontrols/tessel/TileService.h"
#include "platform/component/ControlLoader.h"
#include "platform/component/Sinks.h"
#include "platform/net/HttpCache.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"
#include "support/TempUserDirs.h"

using namespace mapcontrols::tessel;
namespace pc = platform::component;

namespace {

constexpr double kLat = 40.44162;
constexpr double kLon = -80.01096;

void Click(QWidget* widget, Qt::MouseButton button, QPoint at)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), widget->mapToGlobal(QPointF(at)), button, button,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

// The control as a host meets it: the built library, registered and created by its name,
// driven through dispatch identifiers, its tile service taken from the user's settings.
class TesselLibrary : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString library = QStringLiteral(LUMORA_PROGRAM_DIR "/Tessel.so");
        QString error;
        ASSERT_EQ(pc::ControlLoader::registerLibrary(library, &error), pc::S_OK) << error.toStdString();
        platform::SettingsStore settings(platform::SettingsStore::filePathFor(kSettingsApplication));
        // The address as a user writes it: scheme and host; the control adds the page.
        QString address = server.base();
        ASSERT_TRUE(address.endsWith(QLatin1String(kTileServicePage)));
        address.chop(qsizetype(qstrlen(kTileServicePage)));
        ASSERT_TRUE(settings.set(kSettingsSection, kSettingsBaseKey, address));
        map = loader.create(QStringLiteral("TesselCtl.MapControl"));
        ASSERT_TRUE(map) << loader.lastError().toStdString();
    }

    pc::DispId id(const char* name)
    {
        pc::DispId dispid = 0;
        EXPECT_EQ(map->GetIDsOfNames(QString::fromLatin1(name), &dispid), pc::S_OK) << name;
        return dispid;
    }
    QVariant get(const char* name)
    {
        QVariant value;
        EXPECT_EQ(map->getProperty(id(name), &value), pc::S_OK);
        return value;
    }

    TempUserDirs dirs;
    FakeTileServer server;
    pc::ControlLoader loader;
    pc::ControlPtr map;
};

TEST_F(TesselLibrary, IdentityNamesAndPersistedProperties)
{
    EXPECT_EQ(map->ClassId(), QStringLiteral("{227AA717-B439-4F43-8919-250C9C7A37A2}"));
    EXPECT_EQ(map->MiscStatus(), 131473u);
    const std::pair<const char*, int> names[] = {
        {"Map_Zoom", 1},         {"map_style", 2},         {"MARKER_SHAPE", 3},     {"Marker_Color", 4},
        {"LowLeft_Latitude", 5}, {"LowLeft_Longitude", 6}, {"UpRight_Latitude", 7}, {"UpRight_Longitude", 8},
        {"AddPoint", 100},       {"SetCenter", 101},       {"drawmap", 102},        {"SaveToFile", 103},
        {"ClearPoints", -554},   {"OnLeftClick", 200},     {"MapResult", 201},      {"OnRightClick", 202},
    };
    for (const auto& [name, dispid] : names)
        EXPECT_EQ(id(name), dispid) << name;

    // The host's form data: zoom 1, style 0, shape 2 (big circle), colour 255 (red).
    const QByteArray form = QByteArray::fromHex("00030000"
                                                "d0140000"
                                                "d0140000"
                                                "030001000000"
                                                "030000000000"
                                                "030002000000"
                                                "1300ff000000");
    EXPECT_EQ(map->Load(form), pc::S_OK);
    EXPECT_EQ(get("Map_Zoom").toInt(), 1);
    EXPECT_EQ(get("Map_Style").toInt(), 0);
    EXPECT_EQ(get("Marker_Shape").toInt(), 2);
    EXPECT_EQ(get("Marker_Color").toUInt(), 255u);
    QByteArray saved;
    EXPECT_EQ(map->Save(&saved), pc::S_OK);
    EXPECT_EQ(saved, form);

    QString text;
    EXPECT_EQ(map->GetDisplayString(1, &text), pc::S_OK);
    EXPECT_EQ(text, QStringLiteral("1 - 2 meters per pixel"));
    EXPECT_EQ(map->GetDisplayString(3, &text), pc::S_OK);
    EXPECT_EQ(text, QStringLiteral("2 - Big circle"));
    EXPECT_EQ(map->putProperty(2, 7), pc::S_OK); // ignored
    EXPECT_EQ(map->GetDisplayString(2, &text), pc::S_OK);
    EXPECT_EQ(text, QStringLiteral("0 - Aerial"));
    EXPECT_EQ(map->GetDisplayString(4, &text), pc::S_FALSE);
    QString page;
    EXPECT_EQ(map->MapPropertyToPage(4, &page), pc::S_OK);
    EXPECT_EQ(page, QStringLiteral("{7EBDAAE1-8120-11CF-899F-00AA00688B10}"));
    int category = 0;
    EXPECT_EQ(map->MapPropertyToCategory(3, &category), pc::S_OK);
    EXPECT_EQ(category, 2);
}

TEST_F(TesselLibrary, DrawMapByNameFiresTheNoticesAndTheResult)
{
    QStringList log;
    unsigned long cookie = 0;
    map->AdviseEvents(pc::MakeEventSink([&](pc::DispId dispid, const QVariantList& args) {
                          QStringList parts{QString::number(dispid)};
                          for (const QVariant& a : args)
                              parts << QString::number(a.toDouble(), 'f', 5);
                          log << parts.join(' ');
                      }),
                      &cookie);
    map->AdvisePropertyNotify(
        pc::MakePropertyNotifySink([&](pc::DispId dispid) { log << QStringLiteral("changed %1").arg(dispid); }),
        &cookie);
    QWidget* widget = map->Widget();
    ASSERT_NE(widget, nullptr);
    widget->setGeometry(0, 0, 400, 400);
    widget->show();

    EXPECT_EQ(map->callMethod(id("SetCenter"), {kLat, kLon}), pc::S_OK);
    EXPECT_EQ(map->callMethod(id("DrawMap"), {}), pc::S_OK);
    EXPECT_EQ(log, QStringList({"changed 6", "changed 5", "changed 8", "changed 7", "201 1.00000"}));
    EXPECT_EQ(server.requests().size(), 9);
    EXPECT_NEAR(get("LowLeft_Latitude").toDouble(), 40.43805714083051, 1e-8);

    log.clear();
    Click(widget, Qt::LeftButton, {200, 200});
    Click(widget, Qt::RightButton, {200, 200});
    EXPECT_EQ(log, QStringList({"200 40.44162 -80.01096", "202 40.44162 -80.01096"}));
}

// The window: the container's rectangle, its snapping, and saving what was drawn.
TEST(MapControlWindow, RectangleSnappingAndSave)
{
    FakeTileServer server;
    CMapControl control;
    const QString base = server.base();
    control.engine().setServiceBaseProvider([base] { return base; });
    QList<int> results;
    QObject::connect(&control, &CMapControl::MapResult, [&](qint32 result) { results << result; });

    control.SetCenter(kLat, kLon);
    control.DrawMap(); // no rectangle from the container yet
    EXPECT_EQ(results, QList<int>{0});

    control.show();
    control.setGeometry(10, 20, 301, 150);
    EXPECT_EQ(control.geometry(), QRect(10, 20, 304, 200));
    control.DrawMap();
    EXPECT_EQ(results, QList<int>({0, 1}));
    EXPECT_EQ(control.engine().picture().size(), QSize(304, 200));

    // The control asks through the dialog seams of its own library copy; the test scripts them.
    QTemporaryDir dir;
    platform::ScriptedFileDialogs dialogs;
    platform::ScriptedMessageBoxes boxes;
    dialogs.answers = {dir.filePath("map.JPG"), dir.filePath("map.JPG")};
    boxes.answers = {QMessageBox::No};
    control.SaveToFile();
    EXPECT_EQ(QImage(dir.filePath("map.JPG")).size(), QSize(304, 200));
    EXPECT_TRUE(boxes.titles.isEmpty());
    // The name is taken now: the overwrite question comes from the control, not the chooser.
    control.SaveToFile();
    EXPECT_EQ(dialogs.requests, QStringList(2, "save|||Jpg Files (*.jpg)"));
    EXPECT_EQ(boxes.titles, QStringList{"Confirm Save As"});
    EXPECT_EQ(boxes.texts, QStringList{"map.JPG already exists.\nDo you want to replace it?"});
}

// A window larger than its last picture (grown, its redraw still to come) shows the picture
// and the window's background beside it, never what was on screen there before.
TEST(MapControlWindow, WhatThePictureLeavesUncoveredIsErased)
{
    FakeTileServer server;
    CMapControl control;
    const QString base = server.base();
    control.engine().setServiceBaseProvider([base] { return base; });
    control.SetCenter(kLat, kLon);
    control.show();
    control.setGeometry(0, 0, 200, 200);
    control.DrawMap();
    ASSERT_EQ(control.engine().picture().size(), QSize(200, 200));
    const QRgb tile = control.engine().picture().pixel(10, 10);
    control.resize(300, 260);

    QImage shown(control.size(), QImage::Format_RGB32);
    const QRgb before = qRgb(255, 0, 0); // what an earlier map left on screen
    shown.fill(before);
    control.render(&shown);
    const QRgb background = control.palette().color(QPalette::Window).rgb();
    EXPECT_EQ(shown.pixel(10, 10), tile);
    EXPECT_EQ(shown.pixel(250, 10), background);
    EXPECT_EQ(shown.pixel(10, 230), background);
    EXPECT_EQ(shown.pixel(299, 259), background);
}

// A map control inside a host's view, drawing from a tile server on 127.0.0.1 through the
// real HTTP path with the control's own bounds, and what its host sees while it draws.
class MapControlWaiting : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.isListening());
        map = new CMapControl(&view);
        const QString base = server.base();
        map->engine().setServiceBaseProvider([base] { return base; });
        map->engine().setTileSource(std::make_shared<HttpTileSource>(HttpTileSource::Limits{}, cache));
        QObject::connect(map, &CMapControl::MapResult, [this](qint32 result) { results << result; });
        view.resize(400, 400);
        map->setGeometry(0, 0, 400, 400); // nine tiles a drawing
        view.show();
        map->SetCenter(kLat, kLon);
    }
    // Runs during the drawing's wait once the server holds its request number n: the
    // window's event loop is alive.
    void whenAsked(const FakeTileServer& tiles, int n, std::function<void()> step)
    {
        auto* poll = new QTimer(map);
        QObject::connect(poll, &QTimer::timeout, poll, [&tiles, n, poll, step = std::move(step)] {
            if (tiles.requests().size() < n)
                return;
            poll->deleteLater();
            poll->stop();
            step();
        });
        poll->start(10);
    }

    FakeTileServer server;
    QTemporaryDir cacheDir;
    std::shared_ptr<platform::net::HttpCache> cache = std::make_shared<platform::net::HttpCache>(cacheDir.path());
    QWidget view;
    CMapControl* map = nullptr;
    QList<int> results;
};

// A server that accepts and never answers fails the drawing after the control's first-byte
// bound (5 s), not after the tile's whole 30 s; meanwhile timers fire, the map shows it
// is working and refuses a DrawMap from within.
TEST_F(MapControlWaiting, ASilentServerFailsTheDrawingWhileTheWindowRuns)
{
    server.setReply(1, FakeTileServer::Reply::Hang);
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(20);
    bool working = false;
    whenAsked(server, 1, [&] {
        working = map->isDrawing() && map->cursor().shape() == Qt::BusyCursor;
        map->DrawMap(); // refused: returns at once
    });
    QElapsedTimer clock;
    clock.start();
    map->DrawMap();
    EXPECT_LT(clock.elapsed(), 25000);
    EXPECT_EQ(results, QList<int>{0});
    EXPECT_GT(ticks, 0);
    EXPECT_TRUE(working);
    EXPECT_FALSE(map->isDrawing());
    EXPECT_EQ(map->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(server.requests().size(), 1);
}

// Esc on the host's view, or the view hidden (its window closed), gives the drawing up: the
// last picture stays, no result fires, and the host's follow-up drawing before the event
// loop runs again is refused rather than waiting once more.
TEST_F(MapControlWaiting, EscOrClosingTheViewCancelsTheDrawing)
{
    const std::pair<const char*, std::function<void(QWidget&, CMapControl&)>> ways[] = {
        {"Esc",
         [](QWidget&, CMapControl& control) {
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&control, &escape);
         }},
        {"close", [](QWidget& host, CMapControl&) { host.close(); }},
    };
    for (const auto& [name, cancel] : ways) {
        SCOPED_TRACE(name);
        FakeTileServer silent;
        const QString base = silent.base();
        map->engine().setServiceBaseProvider([base] { return base; });
        view.show();
        results.clear();
        map->DrawMap();
        ASSERT_EQ(results, QList<int>{1});
        // The job asks for the tiles as the window's thread did: column by column.
        QStringList asked;
        for (const QString& target : silent.requests())
            asked << target.mid(target.indexOf(QLatin1Char('?')) + 1);
        ASSERT_EQ(asked.size(), 9);
        EXPECT_EQ(asked.first(), QStringLiteral("T=1&S=11&X=1458&Y=11194&Z=17"));
        EXPECT_EQ(asked.at(1), QStringLiteral("T=1&S=11&X=1458&Y=11193&Z=17"));
        EXPECT_EQ(asked.last(), QStringLiteral("T=1&S=11&X=1460&Y=11192&Z=17"));
        const QImage before = map->engine().picture();
        const double corner = map->LowLeft_Latitude();

        silent.setReply(10, FakeTileServer::Reply::Hang); // the next drawing's first tile
        whenAsked(silent, 10, [&, cancel = cancel] { cancel(view, *map); });
        map->DrawMap();
        EXPECT_EQ(results, QList<int>{1}); // a time-out would have fired a failure
        EXPECT_EQ(map->engine().picture(), before);
        EXPECT_EQ(map->LowLeft_Latitude(), corner);
        map->DrawMap(); // the host's follow-up drawing
        EXPECT_EQ(silent.requests().size(), 10);
        EXPECT_FALSE(map->isDrawing());
        QCoreApplication::processEvents();
    }
}

// A new centre or a new scale given while the tiles of the last request come gives that
// drawing up at once: none of its remaining tiles is asked for, no result fires and the last
// picture stays. The host's DrawMap from within is refused as ever; its next one, once the
// wait has returned, draws the new request (a new centre one UTM zone east, a new scale with
// tiles of another size, so the tiles of each request tell apart).
TEST_F(MapControlWaiting, ANewCentreOrScaleGivesUpTheDrawingUnderWay)
{
    struct Case
    {
        const char* name;
        std::function<void(CMapControl&)> change;
        QString newTiles; // in the target of each tile of the new request only
        double lowLeftLongitudeBelow, upRightLongitudeAbove;
    };
    const Case cases[] = {
        {"centre", [](CMapControl& m) { m.SetCenter(40.7, -74.0); }, QStringLiteral("&Z=18"), -74.0, -74.0},
        {"scale", [](CMapControl& m) { m.setMap_Zoom(3); }, QStringLiteral("&S=13&"), kLon, kLon},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeTileServer tiles;
        const QString base = tiles.base();
        map->engine().setServiceBaseProvider([base] { return base; });
        map->SetCenter(kLat, kLon);
        map->setMap_Zoom(1);
        const QImage before = map->engine().picture();
        results.clear();
        tiles.setDelay(300);
        qsizetype askedBeforeTheChange = 0;
        whenAsked(tiles, 2, [&] {
            askedBeforeTheChange = tiles.requests().size();
            c.change(*map);
            map->DrawMap();
        });
        map->DrawMap();
        EXPECT_TRUE(results.isEmpty());
        EXPECT_EQ(map->engine().picture(), before);
        EXPECT_FALSE(map->isDrawing());
        ASSERT_GE(askedBeforeTheChange, 2);
        tiles.setDelay(0);
        map->DrawMap();
        EXPECT_EQ(results, QList<int>{1});
        const QStringList asked = tiles.requests();
        const qsizetype ofTheNew = asked.filter(c.newTiles).size();
        EXPECT_EQ(asked.size() - ofTheNew, askedBeforeTheChange);
        EXPECT_EQ(ofTheNew, 9);
        EXPECT_LT(map->LowLeft_Longitude(), c.lowLeftLongitudeBelow);
        EXPECT_GT(map->UpRight_Longitude(), c.upRightLongitudeAbove);
        QCoreApplication::processEvents();
    }
}

} // namespace
