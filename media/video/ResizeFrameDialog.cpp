/*
 * Asks for a width, a height and a resize method, which the caller reads through chosenSize() and
 * methodCode(). While the proportion is kept, a change in one box goes through follow(), which
 * works out the other from the original frame size.
 */
#include "media/video/ResizeFrameDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>
#include <cmath>

namespace media {

namespace {

constexpr int kMaxSide = 16384;

struct Method
{
    const char* entry;
    int code;
};
// The order is the order in the list, and the first entry is preselected. The code travels as item
// data, so entries can be moved without changing what methodCode() returns.
constexpr Method kMethods[] = {{"Bicubic", 4}, {"Resample", 2}, {"Nearest", 0}};

QSpinBox* sideBox(QWidget* parent, int value)
{
    auto* box = new QSpinBox(parent);
    // The range comes before the value because a new QSpinBox stops at 99 and would cut a larger
    // one down.
    box->setRange(1, kMaxSide);
    box->setValue(value);
    return box;
}

} // namespace

ResizeFrameDialog::ResizeFrameDialog(QSize frameSize, QWidget* parent)
    : QDialog(parent)
    , m_original(frameSize)
{
    setWindowTitle(QStringLiteral("Resize"));
    auto* form = new QFormLayout(this);
    txtWidth = sideBox(this, frameSize.width());
    txtHeight = sideBox(this, frameSize.height());
    chkKeepProportion = new QCheckBox(QStringLiteral("Keep proportion"), this);
    chkKeepProportion->setChecked(true);
    cmbMethod = new QComboBox(this);
    for (const Method& m : kMethods)
        cmbMethod->addItem(QLatin1String(m.entry), m.code);
    form->addRow(QStringLiteral("&Width:"), txtWidth);
    form->addRow(QStringLiteral("&Height:"), txtHeight);
    form->addRow(chkKeepProportion);
    form->addRow(QStringLiteral("&Method:"), cmbMethod);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connected only after both boxes hold their first values, so filling them does not trigger
    // follow().
    connect(txtWidth, &QSpinBox::valueChanged, this, [this] { follow(true); });
    connect(txtHeight, &QSpinBox::valueChanged, this, [this] { follow(false); });
}

// Works from the original size, so rounding does not add up over many edits. For a 1920x1080
// frame, width 1000 gives 562.5, rounded to height 563. The result is at least 1, and the spin box
// caps it at kMaxSide. An empty frame size is left alone, as it would mean dividing by zero.
void ResizeFrameDialog::follow(bool widthChanged)
{
    if (m_following || !chkKeepProportion->isChecked() || m_original.isEmpty())
        return;
    // setValue emits valueChanged at once. Without this flag, height 563 would come back as width
    // 1001 and overwrite the 1000 just typed.
    m_following = true;
    if (widthChanged)
        txtHeight->setValue(
            std::max(1, int(std::lround(double(txtWidth->value()) * m_original.height() / m_original.width()))));
    else
        txtWidth->setValue(
            std::max(1, int(std::lround(double(txtHeight->value()) * m_original.width() / m_original.height()))));
    m_following = false;
}

QSize ResizeFrameDialog::chosenSize() const
{
    return {txtWidth->value(), txtHeight->value()};
}

int ResizeFrameDialog::methodCode() const
{
    return cmbMethod->currentData().toInt();
}

} // namespace media
