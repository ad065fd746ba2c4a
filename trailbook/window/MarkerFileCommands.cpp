/*
 * Saves the marker list to a file, or loads a file in its place. Loading first empties the list,
 * then reads the file as a job when there is a window and directly when there is none. Both ways
 * end in loaded(), which stores the records, reports a file that is too long and, for a complete
 * or too long file, finishes like a double-click in the list. Edits are held from before the job
 * starts until its result arrives.
 */
#include "trailbook/window/MarkerFileCommands.h"

#include <QDir>
#include <QWidget>

#include "files/PathHelpers.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"
#include "trailbook/state/Messages.h"
#include "trailbook/window/MapViews.h"
#include "trailbook/window/MarkerCommands.h"
#include "trailbook/window/MarkerListBox.h"

namespace trailbook {

QString ProposedListName(const QString& centreName)
{
    // A slash would be taken as a folder, so "Rim/East" becomes "Rim-East.txt". A name whose
    // extension cannot be stripped is used whole.
    QString base = centreName;
    if (centreName.contains(QLatin1Char('.')))
        base = files::StripExtension(centreName).value_or(centreName);
    return base.replace(QLatin1Char('/'), QLatin1Char('-')) + QStringLiteral(".txt");
}

MarkerFileCommands::MarkerFileCommands(MarkerCommands& commands)
    : m_commands(commands)
{
}

void MarkerFileCommands::CmdSaveList_Click()
{
    if (m_commands.editsHeld())
        return;
    MarkerParts& p = m_commands.parts();
    // The marker list is replaced without a second question, as the command has it.
    const QString path = platform::fileDialogs().saveFileName(
        p.window, {}, QDir(p.state.gsDefaultFolder).filePath(ProposedListName(p.state.gsCentreName)), kMarkerListFilter,
        platform::FileDialogs::Overwrite::CallerAsks);
    // An empty path means the dialog was cancelled, so nothing is written.
    if (path.isEmpty())
        return;
    QString error;
    if (!markers::markerfile::Save(path, p.state.gMarkers.records(), &error))
        p.boxes.inform(p.window, messages::kTitle, messages::SaveFailed(path, error));
}

void MarkerFileCommands::CmdLoadList_Click()
{
    if (m_commands.editsHeld())
        return;
    MarkerParts& p = m_commands.parts();
    if (p.list.count() > 0
        && p.boxes.ask(p.window, messages::kLoadTitle, messages::kLoadQuestion, QMessageBox::Yes | QMessageBox::No,
                       QMessageBox::Yes)
            != QMessageBox::Yes)
        return;
    const QString path = platform::fileDialogs().openFileName(p.window, {}, p.state.gsDefaultFolder, kMarkerListFilter);
    if (path.isEmpty())
        return;
    // From here on the old markers are gone, whatever the file holds.
    p.list.setNames({});
    p.state.gNameCounter = 0;
    p.state.gCurrentIndex = 0;
    p.state.gMarkers.clear();
    // Without a window there is nothing to own the job or show the busy cursor, so the file is
    // read on the spot.
    if (!p.window) {
        loaded(path, markers::markerfile::Load(path));
        return;
    }
    // A marker added while the file is being read would be lost when storeLoaded assigns the
    // records.
    m_commands.holdEdits(true);
    p.window->setCursor(Qt::BusyCursor);
    if (!m_read)
        m_read = std::make_unique<platform::jobs::Job<markers::MarkerListRead>>(p.window);
    // The path is captured by value because this function may have returned before the job uses
    // it. The read touches no shared state; only the second function, which receives the result,
    // does.
    m_read->start([path](const platform::jobs::JobControl&) { return markers::markerfile::Load(path); },
                  [this, path](markers::MarkerListRead read) {
                      // Released before loaded(), which may stop at a message box.
                      m_commands.holdEdits(false);
                      m_commands.parts().window->unsetCursor();
                      loaded(path, read);
                  });
}

void MarkerFileCommands::loaded(const QString& path, const markers::MarkerListRead& read)
{
    MarkerParts& p = m_commands.parts();
    storeLoaded(read);
    if (read.end == markers::MarkerListEnd::TooMany)
        p.boxes.inform(p.window, messages::kTitle, messages::FileTooLong(path));
    // After any other end the records read so far are still stored, but this last step is left
    // out.
    if (read.end == markers::MarkerListEnd::Complete || read.end == markers::MarkerListEnd::TooMany)
        m_commands.ListMarkers_DblClick();
}

// Stores the records as one added marker after the other would leave them, but fills
// the list box once rather than once per marker.
void MarkerFileCommands::storeLoaded(const markers::MarkerListRead& read)
{
    MarkerParts& p = m_commands.parts();
    TrailbookState& s = p.state;
    s.gMarkers.assign(read.records);
    // Counts what the list actually took. After 12 stored markers the next new one is named
    // "Mark12", as if each had been added by hand.
    s.gNameCounter = s.gMarkerCount();
    QStringList names;
    names.reserve(s.gMarkerCount());
    for (const markers::MarkerRecord& m : s.gMarkers.records())
        names << m.Name;
    p.list.setNames(names);
    if (s.gMarkerCount() > 0) {
        s.gCurrentIndex = s.gMarkerCount() - 1;
        s.gCurrentMarker = s.gMarkers.at(s.gCurrentIndex);
        m_commands.CentreViewsOnCurrentMarker();
        p.list.selectOnly(p.list.lastIndexOf(s.gCurrentMarker.Name));
    }
    m_commands.SetCentreFromCurrentMarker();
    m_commands.UpdateMarkerCount();
    // Comes last because the buttons depend on both the filled box and its selection.
    m_commands.UpdateMarkerButtons();
}

} // namespace trailbook
