/*
 * Builds two titled sliders above an OK button; no slider signal is connected, so moving one
 * changes nothing else until the caller reads it.
 */
#include "media/dialogs/AudProp.h"

#include <QGroupBox>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace media {

namespace {

// The group owns the slider. QSlider pulls a value outside low..high to the nearer end: 150 set on
// a 0..100 slider becomes 100.
QSlider* slider(QWidget* parent, QVBoxLayout* into, const QString& title, int low, int high)
{
    auto* group = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(group);
    auto* s = new QSlider(Qt::Horizontal, group);
    s->setRange(low, high);
    layout->addWidget(s);
    into->addWidget(group);
    return s;
}

} // namespace

AudProp::AudProp(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Audio Properties"));
    auto* layout = new QVBoxLayout(this);
    Slider1 = slider(this, layout, QStringLiteral("Volume:"), 0, 100);
    Slider2 = slider(this, layout, QStringLiteral("Balance:"), -100, 100);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace media
