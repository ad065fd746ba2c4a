#pragma once

#include <QDialog>

class QLabel;

namespace platform::media {
class CaptureControl;
}

namespace media {

/// Video Capture Information: what the last recording counted, and the file it went to.
class CapInfoForm : public QDialog
{
    Q_OBJECT

public:
    explicit CapInfoForm(QWidget* parent = nullptr);
    void Form_Load(const platform::media::CaptureControl& capture);

    QLabel* NumFrames = nullptr;
    QLabel* FramesDropped = nullptr;
    QLabel* WaveSamples = nullptr;
    QLabel* TimeCaptured = nullptr;
    QLabel* lblTempFile = nullptr;
};

} // namespace media
