#pragma once

#include <QString>
#include <memory>

#include "markers/MarkerListFile.h"
#include "platform/jobs/Job.h"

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
    /// before any damage load, each stored as an added marker would be. The file is read
    /// on a job (a long one is read to its end to tell its text encoding), the window
    /// answering and the marker edits held meanwhile; without a window, at once.
    void CmdLoadList_Click();

private:
    void loaded(const QString& path, const markers::MarkerListRead& read);
    void storeLoaded(const markers::MarkerListRead& read);

    MarkerCommands& m_commands;
    std::unique_ptr<platform::jobs::Job<markers::MarkerListRead>> m_read;
};

} // namespace trailbook
