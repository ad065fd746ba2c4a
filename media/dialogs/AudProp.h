#pragma once

#include <QDialog>

class QSlider;

namespace media {

/// Audio Properties: the movie's volume (0..100) and balance (-100..100). The caller
/// fills the sliders before and reads them after; closing the dialog in any way keeps
/// what the sliders show, so the close box never turns the sound off.
class AudProp : public QDialog
{
    Q_OBJECT

public:
    explicit AudProp(QWidget* parent = nullptr);

    QSlider* Slider1 = nullptr;
    QSlider* Slider2 = nullptr;
};

} // namespace media
