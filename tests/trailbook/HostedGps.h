#pragma once

// The hosted main window with its GPS panel's ports mapped to receiver simulators.
#include <QLabel>

#include "HostedWindow.h"
#include "PtyReceiver.h"
#include "platform/serial/ComPortMap.h"

class HostedGps : public HostedWindow
{
protected:
    // As a user maps the ports: in the "Serial Ports" file, which the control reads at each
    // transfer.
    static void mapPort(const char* com, const receiversim::PtyReceiver& pty)
    {
        ASSERT_TRUE(pty.ok());
        platform::SettingsStore(platform::SettingsStore::filePathFor(platform::serial::ComPortMap::kApplicationKey))
            .set(platform::serial::ComPortMap::kSection, com, pty.slavePath());
    }
    void choosePorts(int mask)
    {
        commPorts.steps.push_back([mask](trailbook::CommPortsLogic::Boxes& b) {
            b = trailbook::CommPortsLogic::boxesOf(mask);
            return true;
        });
        maps.showCommPorts();
    }
    QString statusText() { return window->findChild<QLabel*>(QStringLiteral("LabelWayPntStatus"))->text(); }
};
