#pragma once

#include <QString>

namespace markers {
struct MarkerListRead;
}

namespace trailbook {

class MarkerCommands;

/// The file name Save List proposes for a centre name: the name less its last four
/// characters when it holds a period ("IMG_0001.JPG" gives "IMG_0001.txt"), the whole
/// name otherwise and when it is too short to shorten; "/" cannot be part of a file name
/// and becomes "-".
QString ProposedListName(const QString& centreName);

/// The filter of both marker list dialogs.
inline const QString kMarkerListFilter = QStringLiteral("Text Files (*.txt);;All Files (*.*)");

/// Save List and Open List of the main window, asking for the file through the suite's
/// file dialogs.
class MarkerFileCommands
{
public:
    explicit MarkerFileCommands(MarkerCommands& commands);

    /// Writes the markers in array order to a chosen file; a failed write is reported
    /// and leaves the old file whole.
    void CmdSaveList_Click();
    /// Replaces the marker list with a chosen file's markers: the complete records
    /// before any damage load, each stored as an added marker would be.
    void CmdLoadList_Click();

private:
    void storeLoaded(const markers::MarkerListRead& read);

    MarkerCommands& m_commands;
};

} // namespace trailbook
