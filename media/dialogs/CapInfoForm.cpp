#include "media/dialogs/CapInfoForm.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "media/dialogs/VideoSettingsLogic.h"
#include "platform/media/capture/CaptureControl.h"

namespace media {

CapInfoForm::CapInfoForm(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Video Capture Information"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(this);
    auto* form = new QFormLayout(group);
    for (auto [caption, label] : {std::pair{"Number of Frames:", &NumFrames},
                                  {"Frames Dropped:", &FramesDropped},
                                  {"Number Wave Samples:", &WaveSamples},
                                  {"Total Time Captured:", &TimeCaptured},
                                  {"Temp File:", &lblTempFile}}) {
        *label = new QLabel(group);
        form->addRow(QLatin1String(caption), *label);
    }
    layout->addWidget(group);
    auto* okay = new QPushButton(QStringLiteral("&Okay"), this);
    layout->addWidget(okay, 0, Qt::AlignHCenter);
    connect(okay, &QPushButton::clicked, this, &QDialog::accept);
}

// The control's own file: a path typed into Video Settings reaches the control only at the
// window's next capture set-up, so the stored setting may name a file not yet written.
void CapInfoForm::Form_Load(const platform::media::CaptureControl& capture)
{
    const platform::media::CaptureStatistics stats = capture.statistics();
    lblTempFile->setText(capture.captureFile());
    NumFrames->setText(QString::number(stats.framesCaptured));
    FramesDropped->setText(QString::number(stats.framesDropped));
    WaveSamples->setText(QString::number(stats.waveSamples));
    TimeCaptured->setText(CapturedSecondsText(stats.timeCapturedMs));
}

} // namespace media
