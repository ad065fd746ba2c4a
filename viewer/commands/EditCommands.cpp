/*
 * Runs the editing commands on the document's picture. run() looks the menu item up in the command
 * table, asks the dialog its line names, applies the line's operation to the whole picture and
 * stores the result limited to the marked region. cut() and stampDate() go past the table but
 * write back through the same replacePixels(). undo() can only bring back what the last
 * takeUndoCopy() kept, so the copy has to be taken before pixels are replaced.
 */
#include "viewer/commands/EditCommands.h"

#include "metadata/text/ExifDate.h"
#include "platform/imaging/Logging.h"
#include "platform/imaging/operations/Operations.h"
#include "platform/text/GeneralDate.h"
#include "viewer/commands/CommandTable.h"

namespace viewer {

namespace ops = platform::imaging::operations;

// Only references are kept, so the document and both dialog objects have to outlive this object.
EditCommands::EditCommands(ViewerDocument& document, EditingDialogs& dialogs,
                           platform::imaging::ImageDialogs& kitDialogs)
    : m_doc(document)
    , m_dialogs(dialogs)
    , m_kit(kitDialogs)
{
}

// An empty result means cancelled. A command without a dialog gets a default choice instead, so
// that run() goes on to apply it.
std::optional<EffectChoice> EditCommands::ask(const EditCommand& command, QWidget* owner)
{
    const QImage& picture = m_doc.image().pixels();
    EffectChoice choice;
    switch (command.dialog) {
    case CommandDialog::None:
        return choice;
    case CommandDialog::Effect: {
        // The table's line is const, so a copy of its request receives the command's own
        // operation; the preview then runs the same function that run() applies afterwards.
        EffectRequest request = command.request;
        request.effectOf = command.apply;
        return m_dialogs.effect(owner, request, picture);
    }
    case CommandDialog::Adjust:
        if (const auto amount = m_kit.adjust(owner, command.adjustment, picture)) {
            choice.values[0] = *amount;
            return choice;
        }
        return std::nullopt;
    case CommandDialog::Colour:
        if (const auto colour = m_dialogs.colour(owner, QStringLiteral("Fill Color"))) {
            // The colour travels in fill; values stays at zeros.
            choice.fill = *colour;
            return choice;
        }
        return std::nullopt;
    case CommandDialog::Resize:
        if (const auto size = m_dialogs.resize(nullptr, resizeProposal())) {
            choice.values = {size->width, size->height, size->type, 0};
            return choice;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

bool EditCommands::run(const QString& menuItem, QWidget* owner, const QPainterPath& region)
{
    const EditCommand* command = FindEditCommand(menuItem);
    if (!command || m_doc.image().isNull())
        return false;
    if (command->takesUndoCopy)
        m_doc.takeUndoCopy();
    const auto choice = ask(*command, owner);
    if (!choice)
        return false;
    const QImage& before = m_doc.image().pixels();
    const QImage after = command->apply(before, *choice);
    // If the command takes an undo copy, that copy has already replaced the earlier one when the
    // operation fails here.
    if (after.isNull()) {
        qCDebug(platform::imaging::lcImaging) << menuItem << "gave no picture; the picture stays as it was";
        return false;
    }
    m_doc.replacePixels(ops::LimitToRegion(before, after, region));
    return true;
}

bool EditCommands::undo()
{
    if (m_doc.undoCopy().isNull())
        return false;
    m_doc.image() = m_doc.undoCopy();
    return true;
}

QImage EditCommands::cut(const QPainterPath& region)
{
    // A copy, not a reference: it has to hold the old pixels for the return, after replacePixels()
    // has run.
    const QImage before = m_doc.image().pixels();
    if (before.isNull())
        return {};
    m_doc.takeUndoCopy();
    const QImage white = ops::Fill(before, qRgb(255, 255, 255));
    if (!white.isNull())
        m_doc.replacePixels(ops::LimitToRegion(before, white, region));
    return before;
}

QString EditCommands::countUniqueColorsText() const
{
    return QStringLiteral("Bitmap contains ") + QString::number(ops::CountUniqueColors(m_doc.image().pixels()))
        + QStringLiteral(" unique colors");
}

QString DateStampText(const QString& dateTaken, const QDateTime& fileDate)
{
    return dateTaken.isEmpty() ? platform::FormatGeneralDate(fileDate) : metadata::FormatExifDateTime(dateTaken);
}

bool EditCommands::stampDate(const QString& dateTaken, const QDateTime& fileDate)
{
    const QImage& picture = m_doc.image().pixels();
    if (picture.isNull())
        return false;
    ops::TextStamp stamp;
    stamp.text = DateStampText(dateTaken, fileDate);
    stamp.bold = true;
    const QSize size = ops::TextSize(stamp);
    // Top left corner of the text: a 640 by 480 picture with a 200 by 30 text gives (430, 440). A
    // text wider than the picture less 10 pixels gives a negative x and starts left of the
    // picture.
    const QPoint at(picture.width() - (size.width() + 10), picture.height() - (size.height() + 10));
    const QImage stamped = ops::DrawText(picture, stamp, at);
    if (stamped.isNull())
        return false;
    m_doc.replacePixels(stamped);
    return true;
}

void EditCommands::viewHistogram(QWidget* owner)
{
    m_dialogs.histogram(owner, m_doc.image().pixels());
}

ResizeProposal EditCommands::resizeProposal() const
{
    const QImage& picture = m_doc.image().pixels();
    ResizeProposal proposal;
    proposal.width = proposal.startWidth = picture.width();
    proposal.height = proposal.startHeight = picture.height();
    // A picture of a single colour passes as two-coloured too. A null picture is not counted and
    // gives false.
    proposal.twoColours = !picture.isNull() && ops::CountUniqueColors(picture) <= 2;
    return proposal;
}

} // namespace viewer
