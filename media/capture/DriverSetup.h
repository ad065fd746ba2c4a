#pragma once

class QComboBox;
class QPushButton;
class QRadioButton;

namespace platform::media {
class CaptureControl;
}

namespace media {

/// The driver controls both live windows have: the driver list, the driver's dialog
/// buttons and the overlay option.
struct DriverControls
{
    QComboBox* drivers = nullptr;
    QPushButton* format = nullptr;
    QPushButton* source = nullptr;
    QPushButton* display = nullptr;
    QRadioButton* overlay = nullptr;
};

/// Fills the driver list with the control's video devices and connects the first; an
/// empty list is disabled. False when the first device cannot be connected: the window's
/// capture set-up stops there.
bool ConnectFirstDriver(platform::media::CaptureControl& capture, QComboBox* drivers);

/// Enables the dialog buttons and the overlay option by what the device offers.
void EnableDriverButtons(const platform::media::CaptureControl& capture, const DriverControls& controls);

/// The driver the user chose in the list: connected unless it is the connected one.
/// Returns the driver now current.
int ChangeDriver(platform::media::CaptureControl& capture, int currentDriver, const DriverControls& controls);

} // namespace media
