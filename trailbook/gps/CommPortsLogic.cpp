/*
 * Converts between a port bit mask and eight check boxes, and refuses to store an empty choice.
 * Form_Load() reads the mask from the GPS logic and CmdDone_Click() writes it back; the scripted
 * dialog runs the same pair without a window.
 */
#include "trailbook/gps/CommPortsLogic.h"

#include "platform/Seam.h"
#include "platform/ui/MessageBoxes.h"
#include "trailbook/gps/GpsPanelLogic.h"

namespace trailbook {

CommPortsLogic::CommPortsLogic(GpsPanelLogic& gps, platform::MessageBoxes& boxes)
    : m_gps(gps)
    , m_boxes(boxes)
{
}

CommPortsLogic::Boxes CommPortsLogic::boxesOf(int mask)
{
    Boxes boxes{};
    // Bits above the eighth are ignored. A mask of 5, binary 101, sets boxes 0 and 2, which are
    // COM1 and COM3; maskOf() turns them back into 5.
    for (int i = 0; i < kPorts; ++i)
        boxes[size_t(i)] = (mask & (1 << i)) != 0;
    return boxes;
}

int CommPortsLogic::maskOf(const Boxes& boxes)
{
    int mask = 0;
    for (int i = 0; i < kPorts; ++i)
        mask |= boxes[size_t(i)] ? (1 << i) : 0;
    return mask;
}

CommPortsLogic::Boxes CommPortsLogic::Form_Load()
{
    return boxesOf(m_gps.comMask());
}

bool CommPortsLogic::CmdDone_Click(const Boxes& boxes, QWidget* dialog)
{
    const int mask = maskOf(boxes);
    if (mask == 0) {
        m_boxes.inform(dialog, QStringLiteral("Selection Err"),
                       QStringLiteral("You must select at least\n\r  one Com Port !"), platform::BoxIcon::Exclamation);
        return false;
    }
    m_gps.setComMask(mask);
    return true;
}

void ScriptedCommPortsDialog::show(CommPortsLogic& logic)
{
    CommPortsLogic::Boxes boxes = logic.Form_Load();
    loaded.push_back(boxes);
    // The same boxes carry over after a refusal, so the next step starts from the edits of the one
    // before.
    while (const Step step = platform::NextAnswer(steps)) {
        if (!step(boxes) || logic.CmdDone_Click(boxes, nullptr))
            return;
    }
}

} // namespace trailbook
