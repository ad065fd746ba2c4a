#pragma once

#include "printing/setup/PrintSetupWindow.h"
#include "printing/setup/SetupControls.h"

class QGroupBox;
class QLineEdit;

namespace photoset {
class PhotoSet;
}

namespace printing {

class OptionButtons;
class StateCheckBox;

/// "Multi-Image Print Setup": prints a photo set (the listed folder, the selected photos
/// or the photo album) many photos a page, tiled with spacing or as a montage, with two
/// caption lines, two headers and two footers, page numbers, copies, paper and
/// orientation. Its choices live in settings section "PrinterSetup" and, when the user
/// asks, in a Print Settings File (".ly2").
class frmOptions : public PrintSetupWindow
{
    Q_OBJECT
public:
    explicit frmOptions(PrintSetupServices services, QWidget* parent = nullptr);

    MultiSetupControls controls() const;
    void setControls(const MultiSetupControls& controls);
    photoset::PhotoSet* photoSet() const { return m_photoSet; }

    /// Back to the stored settings, then, when the current file is a Print Settings File,
    /// that file read over them.
    void OpenSettings();

    /// The File menu's file commands.
    void mnuOpenSettings_Click();
    void mnuSaveSettings_Click(bool withFiles);

    /// Reads a Print Settings File into the dialog; a file that stops early is applied as
    /// far as it goes and the rest reported.
    void ReadPrintSettingsFile(const QString& path);
    /// Writes the dialog's choices (and with files, the print list) to a Print Settings File.
    void WritePrintSettingsFile(const QString& path, bool withFiles);

protected:
    void closeEvent(QCloseEvent* event) override;
    QStringList photosToPrint() const override;
    bool readyToPrint() override;
    QString gatherPrintValues() override;

private:
    void Form_Load(bool fillHistories);
    QWidget* buildImagesTab();
    QWidget* buildImageSetupTab();
    QGroupBox* sizingFrame(const QString& name, const QString& title, const QStringList& labels, QLineEdit** first,
                           QLineEdit** second, bool inches);
    void showLayout(const MultiSetupControls& c);
    void optMIS_Click(int index);
    void optSelect_Click(int index);

    MultiSetupControls m_controls;
    photoset::PhotoSet* m_photoSet = nullptr;
    OptionButtons* m_optMIS = nullptr;
    OptionButtons* m_optSelect = nullptr;
    QList<QWidget*> m_spacing;
    QLineEdit* m_txtColOffset = nullptr;
    QLineEdit* m_txtRowOffset = nullptr;
    QGroupBox* m_fraColumns = nullptr;
    QGroupBox* m_fraDimensions = nullptr;
    QLineEdit* m_txtNumOfCols = nullptr;
    QLineEdit* m_txtNumOfRows = nullptr;
    QLineEdit* m_txtImgWidth = nullptr;
    QLineEdit* m_txtImgHeight = nullptr;
    StateCheckBox* m_chkPageNumbers = nullptr;
};

} // namespace printing
