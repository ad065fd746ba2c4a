#pragma once

#include <QString>

namespace trailbook {

/// Which marker commands are enabled.
struct MarkerButtons
{
    bool add = true;
    bool edit = false;   ///< "Edit", "&Edit Marker"
    bool remove = false; ///< "Delete", "&Delete Marker"
    bool mapSelected = false;
    bool openList = true;
    bool saveList = false; ///< "Save List", "&Save Marker List"

    bool operator==(const MarkerButtons&) const = default;
};

/// The parts of the main window that the marker commands write to.
class MainWindowView
{
public:
    virtual ~MainWindowView() = default;
    virtual void showMarkerButtons(const MarkerButtons& buttons) = 0;
    virtual void showMarkerCount(const QString& text) = 0;
    /// The centre bar: name and the two coordinates, rounded to five decimals.
    virtual void showCentre(const QString& name, double latitude, double longitude) = 0;
    /// Only the centre bar's name.
    virtual void showCentreName(const QString& name) = 0;
};

} // namespace trailbook
