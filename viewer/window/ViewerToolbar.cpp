/*
 * Fills the toolbar from a table and hands back its actions by 1-based position. Separators take
 * up a position too, so the numbers in ToolbarButton and IsEditingButton hold only while the rows
 * keep their places.
 */
#include "viewer/window/ViewerToolbar.h"

#include <QAction>
#include <QToolBar>
#include <array>

#include "platform/ui/ToolbarIcons.h"

namespace viewer {

namespace {

struct ButtonLine
{
    const char* toolTip; ///< nullptr: a separator
    const char* text;
    const char* icon; ///< freedesktop icon name
};

// clang-format off
constexpr std::array<ButtonLine, 22> kButtons = {{
    {"Open Image...", "Open", "document-open"},
    {"Save Image...", "Save", "document-save"},
    {nullptr, nullptr, nullptr},
    {"Print", "Print", "document-print"},
    {"TWAIN Acquire...", "Scan", "scanner"},
    {nullptr, nullptr, nullptr},
    {"Copy", "Copy", "edit-copy"},
    {"Paste", "Paste", "edit-paste"},
    {"Cut", "Cut", "edit-cut"},
    {"Undo", "Undo", "edit-undo"},
    {nullptr, nullptr, nullptr},
    {"Pointer", "Pointer", "tool-pointer"},
    {"Mag Glass", "Mag", "tool-magnifier"},
    {"Zoom Image", "+", "zoom-in"},
    {"Un-Zoom Image", "-", "zoom-out"},
    {"Select Rectangle Area", "Rect", "select-rectangular"},
    {"Select Free Hand Area", "Free", "select-freehand"},
    {nullptr, nullptr, nullptr},
    {"Crop Image", "Crop", "transform-crop"},
    {"Fill", "Fill", "fill-color"},
    {"Draw Text", "Text", "insert-text"},
    {"Draw", "Draw", "draw-freehand"},
}};
// clang-format on

} // namespace

QVector<QAction*> BuildViewerToolbar(QToolBar* bar)
{
    // One slot more than there are rows: slot 0 stays null so that an index can be used as it is.
    QVector<QAction*> buttons(int(kButtons.size()) + 1, nullptr);
    for (int index = 1; index <= int(kButtons.size()); ++index) {
        const ButtonLine& line = kButtons[index - 1];
        // The separator uses up its index: row 3 is one, which makes Print button 4, the value of
        // PrintButton.
        if (!line.toolTip) {
            bar->addSeparator();
            continue;
        }
        QAction* action = bar->addAction(platform::ToolbarIcon(QLatin1String(line.icon)), QLatin1String(line.text));
        action->setToolTip(QLatin1String(line.toolTip));
        action->setObjectName(QStringLiteral("Toolbar1.Button%1").arg(index));
        buttons[index] = action;
    }
    buttons[21]->setVisible(false);
    buttons[22]->setVisible(false);
    return buttons;
}

// Covers 7 to 13, Copy to Mag Glass, and everything from 16 on, leaving out the zoom buttons 14
// and 15. The separators 11 and 18 also give true, so callers must test the slot for null.
bool IsEditingButton(int index)
{
    return (index >= 7 && index <= 13) || index >= 16;
}

} // namespace viewer
