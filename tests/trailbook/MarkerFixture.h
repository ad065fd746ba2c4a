#pragma once

#include <gtest/gtest.h>

#include "platform/ui/MessageBoxes.h"
#include "trailbook/dialogs/MarkerFormLogic.h"
#include "trailbook/dialogs/TrailbookDialogs.h"
#include "trailbook/state/TrailbookState.h"
#include "trailbook/window/MainWindowView.h"
#include "trailbook/window/MapViews.h"
#include "trailbook/window/MarkerCommands.h"
#include "trailbook/window/MarkerListBox.h"

/// The main window's labels and buttons as last shown.
struct RecordingView : trailbook::MainWindowView
{
    void showMarkerButtons(const trailbook::MarkerButtons& b) override { buttons = b; }
    void showMarkerCount(const QString& text) override { count = text; }
    void showCentre(const QString& n, double lat, double lon) override
    {
        name = n;
        latitude = lat;
        longitude = lon;
    }
    void showCentreName(const QString& n) override { name = n; }

    trailbook::MarkerButtons buttons;
    QString count = QStringLiteral("0 Markers");
    QString name;
    double latitude = 0, longitude = 0;
};

/// Counts what the marker commands ask of the map views.
struct CountingMaps : trailbook::MapViews
{
    void redraw() override { ++redraws; }
    void plotVisibleMarkers() override { ++plots; }
    int redraws = 0;
    int plots = 0;
};

/// The marker commands over a plain list, scripted dialogs and message boxes.
class MarkerFixture : public ::testing::Test
{
protected:
    MarkerFixture() { state.gCentreNameUsed = true; } // as the main window's load leaves it

    trailbook::TrailbookState state;
    trailbook::PlainMarkerListBox list;
    RecordingView view;
    CountingMaps maps;
    trailbook::ScriptedDialogs dialogs;
    platform::ScriptedMessageBoxes boxes;
    trailbook::MarkerCommands commands{
        trailbook::MarkerParts{state, list, view, maps, dialogs, boxes, nullptr, QLocale::c()}};

    /// A FormMarker step: set the name (when given) and press OK.
    static trailbook::ScriptedDialogs::MarkerStep okWith(const QString& name = {}, const QString& latitude = {})
    {
        return [name, latitude](trailbook::MarkerFields& f) {
            if (!name.isEmpty())
                f.name = name;
            if (!latitude.isEmpty())
                f.latitude = latitude;
            return true;
        };
    }
    static trailbook::ScriptedDialogs::MarkerStep cancel()
    {
        return [](trailbook::MarkerFields&) { return false; };
    }

    void add(const QString& name)
    {
        dialogs.markerSteps.push_back(okWith(name));
        commands.CmdMarkerAdd_Click();
    }
    QStringList arrayNames() const
    {
        QStringList names;
        for (const auto& m : state.gMarkers.records())
            names << m.Name;
        return names;
    }
};
