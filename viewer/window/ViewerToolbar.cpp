#include "viewer/window/ViewerToolbar.h"

#include <QAction>
#include <QStyle>
#include <QToolBar>
#include <array>

namespace viewer {

namespace {

struct ButtonLine
{
    const char* toolTip; ///< nullptr: a separator
    const char* text;
    QStyle::StandardPixmap icon; ///< SP_CustomBase: text only
};

constexpr auto kText = QStyle::SP_CustomBase;
// clang-format off
constexpr std::array<ButtonLine, 22> kButtons = {{
    {"Open Image...", "Open", QStyle::SP_DialogOpenButton},
    {"Save Image...", "Save", QStyle::SP_DialogSaveButton},
    {nullptr, nullptr, kText},
    {"Print", "Print", kText},
    {"TWAIN Acquire...", "Scan", kText},
    {nullptr, nullptr, kText},
    {"Copy", "Copy", kText},
    {"Paste", "Paste", kText},
    {"Cut", "Cut", kText},
    {"Undo", "Undo", kText},
    {nullptr, nullptr, kText},
    {"Pointer", "Pointer", kText},
    {"Mag Glass", "Mag", kText},
    {"Zoom Image", "+", kText},
    {"Un-Zoom Image", "-", kText},
    {"Select Rectangle Area", "Rect", kText},
    {"Select Free Hand Area", "Free", kText},
    {nullptr, nullptr, kText},
    {"Crop Image", "Crop", kText},
    {"Fill", "Fill", kText},
    {"Draw Text", "Text", kText},
    {"Draw", "Draw", kText},
}};
// clang-format on

} // namespace

QVector<QAction*> BuildViewerToolbar(QToolBar* bar)
{
    QVector<QAction*> buttons(int(kButtons.size()) + 1, nullptr);
    for (int index = 1; index <= int(kButtons.size()); ++index) {
        const ButtonLine& line = kButtons[index - 1];
        if (!line.toolTip) {
            bar->addSeparator();
            continue;
        }
        QAction* action = line.icon == kText
            ? bar->addAction(QLatin1String(line.text))
            : bar->addAction(bar->style()->standardIcon(line.icon), QLatin1String(line.text));
        action->setToolTip(QLatin1String(line.toolTip));
        action->setObjectName(QStringLiteral("Toolbar1.Button%1").arg(index));
        buttons[index] = action;
    }
    buttons[21]->setVisible(false);
    buttons[22]->setVisible(false);
    return buttons;
}

bool IsEditingButton(int index)
{
    return (index >= 7 && index <= 13) || index >= 16;
}

} // namespace viewer
