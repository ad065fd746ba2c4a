#pragma once

#include "printing/setup/PrintSetupWindow.h"
#include "printing/setup/SetupControls.h"

class QLineEdit;

namespace printing {

class OptionButtons;

/// "Single-Image Print Setup": prints the one picture of the hand-off file at a fixed photo
/// size or a size of the user's own, with margins, paper, copies, two caption lines, two
/// headers and two footers. Its choices live in settings section "PrinterSetupSingle".
/// Closing it deletes the hand-off file (no job holds it any more: the engine works on
/// its own copy of the list and has finished when the window can close), saves the
/// settings and brings the main window forward.
class frmOptionsSingle : public PrintSetupWindow
{
    Q_OBJECT
public:
    explicit frmOptionsSingle(PrintSetupServices services, QWidget* parent = nullptr);

    /// The controls as they stand.
    SingleSetupControls controls() const;
    void setControls(const SingleSetupControls& controls);

    /// Brings the main window to the front; the flag is not read.
    void unloader(bool flag);

protected:
    void closeEvent(QCloseEvent* event) override;
    QStringList photosToPrint() const override { return {m_services.handOffPath}; }
    QString gatherPrintValues() override;

private:
    void Form_Load();
    QWidget* buildImageTab();
    void optImgSize_Click(int index);

    SingleSetupControls m_controls;
    OptionButtons* m_optImgSize = nullptr;
    QLineEdit* m_txtColOffset = nullptr;
    QLineEdit* m_txtRowOffset = nullptr;
    QLineEdit* m_txtImgWidth = nullptr;
    QLineEdit* m_txtImgHeight = nullptr;
    bool m_unloaded = false;
};

} // namespace printing
