#pragma once

#include <QString>

#include "printing/setup/SetupControls.h"

class QComboBox;
class QLineEdit;
class QWidget;

namespace printing {

class ChoiceBox;
class OptionButtons;
class StateCheckBox;

/// The tabs both print setups share, built once for each dialog: "&Paper/Printer Setup",
/// "Image Captions" and "Headers/Footers", their controls named as the settings name them.
/// The multi-image setup's header and footer boxes are editable boxes with histories;
/// the single-image setup's are text boxes.
class SetupForm
{
public:
    SetupForm(bool headerHistories, const QStringList& headerLabels);

    QWidget* paperTab() const { return m_paperTab; }
    QWidget* captionsTab() const { return m_captionsTab; }
    QWidget* headersTab() const { return m_headersTab; }

    /// Copies the widgets into the controls' values; what no widget shows (the Show
    /// flags) stays.
    void collect(SetupControls& controls) const;
    void show(const SetupControls& controls);

    QComboBox* cboPaperSize = nullptr;
    QComboBox* cboOrientation = nullptr;
    QLineEdit* txtCopies = nullptr;
    OptionButtons* optCaptionType = nullptr;
    OptionButtons* optCaptionType2 = nullptr;
    QLineEdit* txtCaption = nullptr;
    QLineEdit* txtCaption2 = nullptr;
    StateCheckBox* chkCaption = nullptr;
    StateCheckBox* chkCaption2 = nullptr;
    ChoiceBox* cboCaptionFont = nullptr;
    ChoiceBox* cboCaptionPoint = nullptr;
    StateCheckBox* chkCaptionBold = nullptr;
    StateCheckBox* chkCaptionItalic = nullptr;
    StateCheckBox* headerChecks[4] = {};
    QLineEdit* headerTexts[4] = {}; ///< the text boxes, or the boxes' edit parts
    ChoiceBox* headerBoxes[4] = {}; ///< multi-image only
    ChoiceBox* cboFontType = nullptr;
    ChoiceBox* cboFontPoint = nullptr;
    StateCheckBox* chkBold = nullptr;
    StateCheckBox* chkItalic = nullptr;

    /// Enables each caption line's text and check box by its chosen kind.
    void updateCaptionInputs();

private:
    void buildPaperTab();
    void buildCaptionsTab();
    void buildHeadersTab(bool histories, const QStringList& labels);
    QWidget* captionFrame(const QString& title, const QString& suffix, OptionButtons** group, QLineEdit** text,
                          StateCheckBox** check);

    QWidget* m_paperTab = nullptr;
    QWidget* m_captionsTab = nullptr;
    QWidget* m_headersTab = nullptr;
};

} // namespace printing
