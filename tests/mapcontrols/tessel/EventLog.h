/*
 * Turns each map callback into one text entry, so a test can compare a whole run of notices as a
 * string list. Both click callbacks also overwrite one shared pair of coordinates, which therefore
 * holds the latest click and outlives a clearing of the entries.
 */
#pragma once

#include <QString>
#include <QStringList>

#include "mapcontrols/tessel/MapEngine.h"

/// Records the map's notices in the order they arrive.
class EventLog : public mapcontrols::tessel::MapEvents
{
public:
    void OnLeftClick(double latitude, double longitude) override
    {
        entries << QStringLiteral("left");
        lastLatitude = latitude;
        lastLongitude = longitude;
    }
    void MapResult(int result) override { entries << QStringLiteral("result %1").arg(result); }
    void OnRightClick(double latitude, double longitude) override
    {
        entries << QStringLiteral("right");
        lastLatitude = latitude;
        lastLongitude = longitude;
    }
    void propertyChanged(int dispid) override { entries << QStringLiteral("changed %1").arg(dispid); }

    QStringList entries;
    double lastLatitude = 0;
    double lastLongitude = 0;
};
