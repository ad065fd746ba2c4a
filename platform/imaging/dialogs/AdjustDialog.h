#pragma once

#include <QDialog>
#include <QImage>

#include "platform/imaging/dialogs/ImageDialogs.h"

class QLabel;
class QSpinBox;

namespace platform::imaging {

/// Brightness or contrast: one amount from -1000 to 1000, shown at once on a small copy of
/// the picture.
class AdjustDialog : public QDialog
{
    Q_OBJECT
public:
    AdjustDialog(Adjustment kind, const QImage& preview, QWidget* parent = nullptr);

    int amount() const;

private:
    void showAmount(int amount);

    Adjustment m_kind;
    QImage m_preview;
    QImage m_shown;
    QLabel* m_picture;
    QSpinBox* m_amount;
};

} // namespace platform::imaging
