#pragma once

namespace browser {

class frmBrowserMain;

/// Applications > "Add Date/Time && GPS Stamp": the stamp window, modal.
void mnuAddDateTimeStampApplication_Click(frmBrowserMain& main);
/// Applications > "Add GPS Waypoints": the one GPS tagging window, modeless.
void mnuAddGPSWaypoints_Click(frmBrowserMain& main);
/// Applications > "Add Photo Metadata": the one photo metadata window, modeless.
void mnuAddPhotoMetadata_Click(frmBrowserMain& main);

} // namespace browser
