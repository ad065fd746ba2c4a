/*
 * Previews a brightness or contrast change on a scaled copy of the picture. The slider and the
 * spin box drive each other, the spin box redraws the preview, and its value is the amount the
 * caller reads.
 */
#include "platform/imaging/dialogs/AdjustDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/imaging/ImageOperations.h"

namespace platform::imaging {

namespace {

constexpr int kPreviewSide = 256;

} // namespace

AdjustDialog::AdjustDialog(Adjustment kind, const QImage& preview, QWidget* parent)
    : QDialog(parent)
    , m_kind(kind)
    , m_preview(preview.isNull() ? preview : preview.scaled(kPreviewSide, kPreviewSide, Qt::KeepAspectRatio))
    , m_picture(new QLabel(this))
    , m_amount(new QSpinBox(this))
{
    setWindowTitle(kind == Adjustment::Brightness ? tr("Brightness") : tr("Contrast"));
    auto* slider = new QSlider(Qt::Horizontal, this);
    slider->setRange(-1000, 1000);
    m_amount->setRange(-1000, 1000);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_picture, 0, Qt::AlignCenter);
    layout->addWidget(slider);
    layout->addWidget(m_amount);
    layout->addWidget(buttons);
    // The two connections do not loop: setValue with an unchanged value emits nothing.
    connect(slider, &QSlider::valueChanged, m_amount, &QSpinBox::setValue);
    connect(m_amount, &QSpinBox::valueChanged, slider, &QSlider::setValue);
    connect(m_amount, &QSpinBox::valueChanged, this, &AdjustDialog::showAmount);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The spin box starts at 0 without a signal, so the first picture is drawn by hand.
    showAmount(0);
}

int AdjustDialog::amount() const
{
    return m_amount->value();
}

void AdjustDialog::showAmount(int amount)
{
    // Each change starts again from m_preview, not from the last result, so amounts do not add up
    // as the slider moves.
    Image image;
    image.setPixels(m_preview);
    if (m_kind == Adjustment::Brightness)
        ChangeBrightness(image, amount);
    else
        ChangeContrast(image, amount);
    m_shown = image.pixels();
    m_picture->setPixmap(QPixmap::fromImage(m_shown));
}

} // namespace platform::imaging
