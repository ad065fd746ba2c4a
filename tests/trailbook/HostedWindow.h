/*
 * A test queues its scripted answers, calls open() and then drives the window with click() and
 * pressOn(); results are read from the same state, dialogs and maps the window was given. SetUp
 * stores the tile server's address first, so the views drawn at load already ask that server.
 * Other services are pointed at their fake servers by the test itself.
 */
#pragma once

// The main window with the real controls and a tile server on 127.0.0.1: the fixture the
// hosted tests share.
#include <QApplication>
#include <QDeadlineTimer>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "FakeTileServer.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"
#include "support/TempUserDirs.h"
#include "trailbook/dialogs/TrailbookDialogs.h"
#include "trailbook/gps/CommPortsLogic.h"
#include "trailbook/mapwindows/MapViewManager.h"
#include "trailbook/placesearch/PlaceFilterDialogs.h"
#include "trailbook/state/TrailbookState.h"
#include "trailbook/window/HostedControls.h"
#include "trailbook/window/frmMain.h"

// Events are handled in this thread between two checks, at most 50 ms at a time, so timers and
// sockets keep working during the wait.
template <typename Done> bool waitUntil(Done done, int ms = 30000)
{
    const QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    // Asked again so that a condition met in the last slice counts even when the deadline passed
    // with it.
    return done();
}

// A mouse button pressed on the map control's window at a point of it, as the user does.
inline void pressOn(QWidget* map, Qt::MouseButton button, QPoint at)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), map->mapToGlobal(QPointF(at)), button, button,
                      Qt::NoModifier);
    // Delivered synchronously: the handler has finished when this returns.
    QApplication::sendEvent(map, &press);
}

inline QPoint middleOf(const QWidget* map)
{
    return {map->width() / 2, map->height() / 2};
}

inline void setTrailbookSetting(const QString& section, const QString& value)
{
    // This is the program's own settings file, not the fixture's settings member.
    platform::SettingsStore(platform::SettingsStore::filePathFor(QStringLiteral("Trailbook")))
        .set(section, QStringLiteral("BaseAddress"), value);
}

class HostedWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString tiles = tileServer.base();
        // The setting leaves out the page, so the 11 characters of "/tile.ashx?" are cut from the
        // end.
        tiles.chop(qsizetype(qstrlen("/tile.ashx?")));
        setTrailbookSetting(QStringLiteral("TileService"), tiles);
    }
    void open()
    {
        window = std::make_unique<trailbook::frmMain>(
            trailbook::MainWindowServices{state, dialogs, boxes, settings, maps, &controls, &placeDialogs, &commPorts});
        // Attached before the load, which opens the aerial view.
        window->attachMaps(maps);
        window->MDIForm_Load({});
        window->show();
    }
    // The name must belong to an existing button; a disabled one ignores the click.
    void click(const char* name) { window->findChild<QPushButton*>(QString::fromLatin1(name))->click(); }

    TempUserDirs dirs;
    FakeTileServer tileServer;
    QTemporaryDir work;
    platform::SettingsStore settings{work.filePath(QStringLiteral("Trailbook.ini"))};
    trailbook::TrailbookState state;
    trailbook::ScriptedDialogs dialogs;
    platform::ScriptedFileDialogs files;
    platform::ScriptedMessageBoxes boxes;
    trailbook::MapViewManager maps{state};
    trailbook::ScriptedPlaceFilterDialogs placeDialogs;
    trailbook::ScriptedCommPortsDialog commPorts;
    trailbook::HostedControls controls{QStringLiteral(LUMORA_PROGRAM_DIR)};
    // Declared last to be destroyed first, while the services it was given still exist.
    std::unique_ptr<trailbook::frmMain> window;
};
