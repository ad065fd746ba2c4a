#pragma once

#include <QDialog>
#include <QSize>

class QCheckBox;
class QComboBox;
class QSpinBox;

namespace media {

/// The size a grabbed frame is resized to: it starts from that frame's own size and,
/// while "Keep proportion" is on, keeps the frame's proportion.
class ResizeFrameDialog : public QDialog
{
    Q_OBJECT

public:
    ResizeFrameDialog(QSize frameSize, QWidget* parent = nullptr);

    QSize chosenSize() const;
    /// The kit's resize method code (0 nearest, 2 resample, 4 bicubic).
    int methodCode() const;

    QSpinBox* txtWidth = nullptr;
    QSpinBox* txtHeight = nullptr;
    QCheckBox* chkKeepProportion = nullptr;
    QComboBox* cmbMethod = nullptr;

private:
    void follow(bool widthChanged);
    QSize m_original;
    bool m_following = false;
};

} // namespace media
