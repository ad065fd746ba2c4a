#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

namespace printing {

/// The progress window of a print job ("Progress", "Preparing images..."); the user may
/// close it at any time, the job goes on without it. Esc in it asks the job to stop.
class frmProgress : public QWidget
{
    Q_OBJECT
public:
    explicit frmProgress(QWidget* parent = nullptr);
    QProgressBar* ProgressBar1() const { return m_bar; }

signals:
    void stopRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* m_label;
    QProgressBar* m_bar;
};

} // namespace printing
