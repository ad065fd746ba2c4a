/*
 * Builds a parameter dialog from the form that EffectFormFor() gives for a request, and turns the
 * state of its controls back into an EffectChoice. Each change of a field ends in showPreview(),
 * which reads choice() and runs the request's operation on a small copy of the picture, so the
 * full picture is not touched here. The caller reads choice() once the dialog is accepted.
 */
#include "viewer/commands/EffectDialog.h"

#include "platform/ui/ColourChooser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace viewer {

namespace {

// Side of the square the preview is fitted into: 1024 by 512 becomes 256 by 128, and a smaller
// picture is enlarged to fit.
constexpr int kPreviewSide = 256;

} // namespace

EffectDialog::EffectDialog(const EffectRequest& request, const QImage& picture, QWidget* owner)
    : QDialog(owner)
    , m_request(request)
    , m_form(EffectFormFor(request))
    , m_small(picture.isNull() ? picture : picture.scaled(kPreviewSide, kPreviewSide, Qt::KeepAspectRatio))
    , m_picture(new QLabel(this))
    , m_fill(request.fill)
{
    setWindowTitle(m_form.title);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_picture, 0, Qt::AlignCenter);
    // Has to stay the second item of the layout, after the picture, because addField() finds it by
    // index 1.
    layout->addLayout(new QFormLayout);
    for (const EffectField& field : m_form.fields)
        addField(field);
    if (!m_form.optionCaption.isEmpty()) {
        m_option = new QCheckBox(m_form.optionCaption, this);
        m_option->setChecked(true);
        layout->addWidget(m_option);
    }
    if (m_form.asksFill) {
        auto* fill = new QPushButton(tr("Fill colour..."), this);
        connect(fill, &QPushButton::clicked, this, [this] {
            const QColor chosen = platform::colourChooser().chooseColour(this, QColor::fromRgb(m_fill));
            // A cancelled colour dialog gives an invalid colour, and the earlier fill is kept.
            if (chosen.isValid())
                m_fill = chosen.rgb();
            showPreview();
        });
        layout->addWidget(fill);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    showPreview();
}

void EffectDialog::addField(const EffectField& field)
{
    auto* form = static_cast<QFormLayout*>(layout()->itemAt(1)->layout());
    if (!field.choiceNames.isEmpty()) {
        auto* list = new QComboBox(this);
        list->addItems(field.choiceNames);
        // Connected after the items are in: adding the first one already changes the index, and
        // the preview would run while the dialog is half built.
        connect(list, &QComboBox::currentIndexChanged, this, &EffectDialog::showPreview);
        form->addRow(field.label, list);
        // Both lists grow by one entry per field, one of them null, so that index i means field i
        // in either.
        m_lists << list;
        m_numbers << nullptr;
        return;
    }
    auto* number = new QSpinBox(this);
    number->setRange(field.minimum, field.maximum);
    number->setSingleStep(field.step);
    number->setValue(field.start);
    connect(number, &QSpinBox::valueChanged, this, &EffectDialog::showPreview);
    form->addRow(field.label, number);
    m_numbers << number;
    m_lists << nullptr;
}

EffectChoice EffectDialog::choice() const
{
    EffectChoice out;
    for (qsizetype i = 0; i < m_numbers.size() && i < qsizetype(out.values.size()); ++i) {
        const EffectField& field = m_form.fields[size_t(i)];
        // A drop-down reports the value paired with its row, not the row number; max() turns the
        // -1 of a list without a selection into row 0.
        out.values[size_t(i)] = m_numbers[i] ? m_numbers[i]->value()
                                             : field.choiceValues[size_t(std::max(0, m_lists[i]->currentIndex()))];
    }
    out.option = m_option && m_option->isChecked();
    out.fill = m_fill;
    return out;
}

void EffectDialog::showPreview()
{
    if (m_small.isNull() || !m_request.effectOf)
        return;
    const QImage shown = m_request.effectOf(m_small, choice());
    // When the operation gives no picture for these values, the preview falls back to the
    // unchanged small copy.
    m_shown = shown.isNull() ? m_small : shown;
    m_picture->setPixmap(QPixmap::fromImage(m_shown));
}

} // namespace viewer
