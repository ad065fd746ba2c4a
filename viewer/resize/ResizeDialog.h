#pragma once

#include <QDialog>

#include "viewer/resize/ResizeDialogModel.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QScrollBar;

namespace viewer {

/// The "Resize" window over ResizeDialogModel: width and height as a text box and a
/// scroll bar each, the resize type and "Maintain &Aspect-Ratio". "Input Error!" goes
/// through the message-box seam under messageTitle.
class ResizeDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ResizeDialog(QString messageTitle, QWidget* owner = nullptr);

    void InitTheForm(int mode, const ResizeProposal& proposal);
    void GetResults(bool& ok, int& width, int& height, int& type) const { m_model.GetResults(ok, width, height, type); }
    const ResizeDialogModel& model() const { return m_model; }

private:
    void build();
    void refresh();
    void typed(bool isWidth, const QString& text);
    void okay();
    void inputError();

    QString m_title;
    ResizeDialogModel m_model;
    QLineEdit* m_widthBox = nullptr;
    QLineEdit* m_heightBox = nullptr;
    QScrollBar* m_widthBar = nullptr;
    QScrollBar* m_heightBar = nullptr;
    QRadioButton* m_types[3] = {};
    QCheckBox* m_aspect = nullptr;
};

} // namespace viewer
