#pragma once

#include <array>
#include <deque>
#include <functional>

class QWidget;

namespace platform {
class MessageBoxes;
}

namespace trailbook {

class GpsPanelLogic;

/// FrmCom's rules: eight boxes for COM1..COM8, box i standing for bit i of the waypoint
/// control's port mask. "Okay" refuses an empty choice and otherwise sets the mask.
class CommPortsLogic
{
public:
    static constexpr int kPorts = 8;
    using Boxes = std::array<bool, kPorts>;

    CommPortsLogic(GpsPanelLogic& gps, platform::MessageBoxes& boxes);

    /// The boxes as the mask stands when the dialog loads.
    Boxes Form_Load();
    static Boxes boxesOf(int mask);
    static int maskOf(const Boxes& boxes);

    /// True when the dialog closes (the mask set); false with the message, dialog open.
    bool CmdDone_Click(const Boxes& boxes, QWidget* dialog);

private:
    GpsPanelLogic& m_gps;
    platform::MessageBoxes& m_boxes;
};

/// How FrmCom is shown: the real dialog in the program, a script in tests.
class CommPortsDialog
{
public:
    virtual ~CommPortsDialog() = default;
    /// Shows FrmCom modally, without an owner; returns when it closed.
    virtual void show(CommPortsLogic& logic) = 0;
};

class WidgetCommPortsDialog : public CommPortsDialog
{
public:
    void show(CommPortsLogic& logic) override;
};

/// Each step gets the boxes as loaded and presses "Okay" with its boxes (true) or
/// "Cancel" (false); an exhausted script cancels. The dialog stays open while "Okay" is
/// refused, taking the next step.
class ScriptedCommPortsDialog : public CommPortsDialog
{
public:
    using Step = std::function<bool(CommPortsLogic::Boxes&)>;
    void show(CommPortsLogic& logic) override;

    std::deque<Step> steps;
    std::vector<CommPortsLogic::Boxes> loaded; ///< the boxes each showing started with
};

} // namespace trailbook
