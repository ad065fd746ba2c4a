#pragma once

#include <QDialog>

class QPlainTextEdit;
class QProgressBar;

namespace photoapps::convert {

class ConversionLog;

/// The batch log window "Batch Conversion Dialog": shows the log's text as it grows.
/// Created hidden; the batch window shows it after a run in which photos failed.
class frmPopUpTools : public QDialog
{
    Q_OBJECT

public:
    explicit frmPopUpTools(const ConversionLog& log, QWidget* parent = nullptr);

    QPlainTextEdit* txtComment() const { return m_txtComment; }

private:
    QPlainTextEdit* m_txtComment = nullptr;
    QProgressBar* m_progPopUp = nullptr;
};

} // namespace photoapps::convert
