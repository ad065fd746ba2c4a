#pragma once

#include <QDateTime>
#include <QImage>
#include <QPainterPath>
#include <QString>

#include "platform/imaging/dialogs/ImageDialogs.h"
#include "viewer/commands/EditingDialogs.h"
#include "viewer/document/ViewerDocument.h"

class QWidget;

namespace viewer {

struct EditCommand;

/// The editing commands of the viewer on its document, without the window: each takes the
/// undo copy when its table line says so (before its dialog: a cancelled dialog has still
/// replaced it), asks its dialog, applies its operation and, when a region is marked and
/// the picture keeps its size, keeps the change inside the region.
///
/// A command whose operation fails (a null result: a size over the pixel limit, a value
/// out of range) leaves the picture as it was.
class EditCommands
{
public:
    EditCommands(ViewerDocument& document, EditingDialogs& dialogs, platform::imaging::ImageDialogs& kitDialogs);

    /// Runs the Image or Colors command of menuItem; true when the picture changed.
    bool run(const QString& menuItem, QWidget* owner, const QPainterPath& region = {});
    /// "&Undo Last": the picture becomes the undo copy again; the copy stays for the next Undo.
    bool undo();
    /// The toolbar's "Cut": takes the undo copy, gives the picture as it was (for the
    /// clipboard) and fills it white inside the region, or whole without one, as Fill does.
    /// A null picture when there is none.
    QImage cut(const QPainterPath& region = {});
    /// "Count Unique Colors": the message text.
    QString countUniqueColorsText() const;
    /// "Add Date/Time Stamp": the date taken (comment slot 22) formatted, or the file's date
    /// when the slot is empty; drawn in red 18-point bold Arial 10 pixels inside the lower
    /// right corner. No undo copy.
    bool stampDate(const QString& dateTaken, const QDateTime& fileDate);
    /// "View Histogram": the window over the current picture.
    void viewHistogram(QWidget* owner);
    /// What the Resize window proposes for the current picture.
    ResizeProposal resizeProposal() const;

private:
    std::optional<EffectChoice> ask(const EditCommand& command, QWidget* owner);

    ViewerDocument& m_doc;
    EditingDialogs& m_dialogs;
    platform::imaging::ImageDialogs& m_kit;
};

/// The text stamped by Add Date/Time Stamp.
QString DateStampText(const QString& dateTaken, const QDateTime& fileDate);

} // namespace viewer
