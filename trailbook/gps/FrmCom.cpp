// FrmCom, the port selection of the waypoint control.
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "trailbook/gps/CommPortsLogic.h"

namespace trailbook {

namespace {

// Shows one check box per port and leaves the decision to CommPortsLogic. The boxes are filled
// from the mask once, on construction, and edits stay inside the window until Okay is accepted.
class FrmCom : public QDialog
{
public:
    explicit FrmCom(CommPortsLogic& logic)
        : m_logic(logic)
    {
        setObjectName(QStringLiteral("FrmCom"));
        setWindowTitle(QStringLiteral("Select Comm Ports"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("Select Comm Ports to search for connection to GPS"), this));
        auto* frame = new QGroupBox(QStringLiteral("Comm Ports"), this);
        auto* grid = new QGridLayout(frame);
        const CommPortsLogic::Boxes loaded = m_logic.Form_Load();
        for (int i = 0; i < CommPortsLogic::kPorts; ++i) {
            // Captions count from 1, while boxes and mask bits count from 0.
            Check1[size_t(i)] = new QCheckBox(QStringLiteral("Com %1").arg(i + 1), frame);
            Check1[size_t(i)]->setChecked(loaded[size_t(i)]);
            // Fills downwards, four to a column: i = 5, captioned "Com 6", lands in row 1 of
            // column 1.
            grid->addWidget(Check1[size_t(i)], i % 4, i / 4);
        }
        layout->addWidget(frame);
        auto* buttons = new QHBoxLayout;
        addButton(buttons, QStringLiteral("Select All"), [this] { setAll(true); });
        addButton(buttons, QStringLiteral("Clear All"), [this] { setAll(false); });
        // Bypasses the logic, so the port mask keeps its value whatever was ticked.
        addButton(buttons, QStringLiteral("Cancel"), [this] { reject(); });
        addButton(buttons, QStringLiteral("Okay"), [this] {
            // A refused choice leaves the dialog open with its ticks unchanged, ready for another
            // try.
            if (m_logic.CmdDone_Click(boxes(), this))
                accept();
        });
        layout->addLayout(buttons);
    }

private:
    template <typename F> void addButton(QHBoxLayout* row, const QString& caption, F action)
    {
        auto* button = new QPushButton(caption, this);
        // The connection keeps its own copy of the action, which therefore outlives this call.
        connect(button, &QPushButton::clicked, this, action);
        row->addWidget(button);
    }
    void setAll(bool on)
    {
        // Touches the ticks alone. Clear All may leave nothing selected; that is judged when Okay
        // is pressed.
        for (QCheckBox* box : Check1)
            box->setChecked(on);
    }
    CommPortsLogic::Boxes boxes() const
    {
        CommPortsLogic::Boxes b{};
        for (int i = 0; i < CommPortsLogic::kPorts; ++i)
            b[size_t(i)] = Check1[size_t(i)]->isChecked();
        return b;
    }

    CommPortsLogic& m_logic;
    // The group box owns the check boxes as their Qt parent; these pointers give access by port
    // index.
    std::array<QCheckBox*, CommPortsLogic::kPorts> Check1{};
};

} // namespace

void WidgetCommPortsDialog::show(CommPortsLogic& logic)
{
    // A new dialog for each call, so it starts from the current mask and not from ticks left by a
    // cancelled one.
    FrmCom dialog(logic);
    dialog.exec();
}

} // namespace trailbook
