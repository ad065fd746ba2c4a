/*
 * Handles the driver list and the buttons that depend on the connected driver. ConnectFirstDriver
 * fills the list and connects device 0, EnableDriverButtons matches the buttons to what the device
 * offers, and ChangeDriver does both jobs for a later choice. The caller keeps the number of the
 * current driver and passes it in again.
 */
#include "media/capture/DriverSetup.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include "platform/media/capture/CaptureControl.h"
#include "platform/media/common/Guarded.h"

namespace media {

using namespace platform::media;

bool ConnectFirstDriver(CaptureControl& capture, QComboBox* drivers)
{
    drivers->clear();
    CompressorList& devices = capture.videoDevices();
    // There is no "None" entry here, so a list index is also the device index, with no shift.
    for (int i = 0; i < devices.count(); ++i)
        drivers->addItem(devices.name(i));
    // Having no devices is not a failure: the result is true and the caller carries on with its
    // set-up.
    if (drivers->count() == 0) {
        drivers->setEnabled(false);
        return true;
    }
    drivers->setCurrentIndex(0);
    devices.setSelection(0);
    return Guarded("connecting the first capture device", [&] { capture.applySelections(); });
}

void EnableDriverButtons(const CaptureControl& capture, const DriverControls& controls)
{
    controls.format->setEnabled(capture.capability(kFormatDialog) != 0);
    controls.source->setEnabled(capture.capability(kSourceDialog) != 0);
    const bool display = capture.capability(kDisplayDialog) != 0;
    controls.display->setEnabled(display);
    controls.overlay->setEnabled(display);
}

int ChangeDriver(CaptureControl& capture, int currentDriver, const DriverControls& controls)
{
    const int chosen = controls.drivers->currentIndex();
    // Picking the same driver again must not reconnect it, which would disturb the live picture
    // for nothing.
    if (chosen == currentDriver)
        return currentDriver;
    capture.videoDevices().setSelection(chosen);
    Guarded("connecting the capture device", [&] { capture.applySelections(); });
    EnableDriverButtons(capture, controls);
    return chosen;
}

} // namespace media
