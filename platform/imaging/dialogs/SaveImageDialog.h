#pragma once

#include <QDialog>

#include "platform/imaging/dialogs/ImageDialogs.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace platform::imaging {

/// The save dialog: file, format, bits per pixel, quality factor, multi-page and a
/// thumbnail stamp with its size and bits per pixel.
class SaveImageDialog : public QDialog
{
    Q_OBJECT
public:
    SaveImageDialog(const SaveImageRequest& request, QWidget* parent = nullptr);

    SaveImageChoice choice() const;

private:
    void browse();
    void formatChanged();

    SaveImageRequest m_request;
    QLineEdit* m_file;
    QComboBox* m_format;
    QComboBox* m_bits;
    QSpinBox* m_quality;
    QCheckBox* m_multiPage;
    QCheckBox* m_stamp;
    QSpinBox* m_stampSize;
    QComboBox* m_stampBits;
};

} // namespace platform::imaging
