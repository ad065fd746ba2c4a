#pragma once

#include <QDialog>

#include "platform/media/convert/ConvertControl.h"

class QLabel;
class QLineEdit;
class QProgressBar;

namespace media {

/// The modal progress window of one conversion: it starts the convert control, shows
/// its progress and closes when the conversion ends, fails or is cancelled; every way
/// of closing stops the control.
class frmConvert : public QDialog
{
    Q_OBJECT

public:
    explicit frmConvert(QWidget* parent = nullptr);

    /// The converter's control; set before the window runs.
    platform::media::ConvertControl* ltmmConvert = nullptr;

    /// Loads (description, start) and, when the start succeeded, shows itself modal
    /// until the conversion ends.
    void run();

    QString statusText() const;
    int progressValue() const;
    QString description() const;

    void done(int result) override;

private:
    bool Form_Load();
    void ltmmConvert_Progress(int percent);
    void ltmmConvert_Complete();
    void ltmmConvert_Error(int code);

    QLineEdit* m_description;
    QLabel* m_status;
    QProgressBar* m_progress;
    bool m_stopped = false;
};

} // namespace media
