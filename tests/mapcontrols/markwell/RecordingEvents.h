#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

#include "mapcontrols/markwell/ControlState.h"
#include "platform/serial/FakeSerialPort.h"

// Records what a transfer reports, with the step it came in; progress pauses advance
// the fake clock instead of running an event loop.
struct RecordingEvents final : mapcontrols::markwell::TransferEvents
{
    explicit RecordingEvents(platform::serial::FakeClock& c)
        : clock(c)
    {
    }

    void waypointStatus(const QByteArray& text) override
    {
        statuses.append(text);
        stepOf.append(step);
    }
    void waypointsUploaded(int count) override
    {
        uploaded.append(count);
        countStep = step;
        if (onCount)
            onCount();
    }
    void waypointsDownloaded(int count) override
    {
        downloaded.append(count);
        countStep = step;
        if (onCount)
            onCount();
    }
    bool progressPause() override
    {
        clock.nowMs += 100;
        ++pauses;
        if (duringPause)
            duringPause();
        return alive;
    }

    platform::serial::FakeClock& clock;
    QList<QByteArray> statuses;
    QList<int> stepOf;
    QList<int> uploaded;
    QList<int> downloaded;
    int countStep = -1;
    int pauses = 0;
    int step = 0;
    bool alive = true;
    std::function<void()> duringPause;
    std::function<void()> onCount; ///< the host's count handler
};
