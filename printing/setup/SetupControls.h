#pragma once

#include <QString>
#include <QStringList>

namespace printing {

/// An option group as the setups need it: unlike a radio button group it may have no
/// option chosen (stored settings and Print Settings Files can say so).
struct OptionGroup
{
    int chosen = -1;

    bool value(int index) const { return chosen == index; }
    /// Chooses or unchooses option index; true when this chose it anew, which is when the
    /// option's click handling runs. Unchoosing runs nothing.
    bool setValue(int index, bool on);
};

/// A drop-down box with an editable text part: its entries, the chosen position (-1 for
/// none) and the text its edit part shows.
struct EditableChoice
{
    QStringList entries;
    int index = -1;
    QString text;

    /// Chooses a position; its entry's text shows (no entry: an empty text).
    void choose(int position);
    /// The text a job takes: the chosen entry's, else what was typed.
    QString chosenText() const;
    /// Replaces the chosen entry's text (no entry chosen: only the edit text).
    void replaceChosenText(const QString& newText);
    /// Enter in a header or footer box: a non-empty text goes into the history at the
    /// chosen position (0 when none) and the box empties. No check for duplicates.
    void enterIntoHistory();
    /// Inserts a stored history entry at a position, appending when the position lies
    /// past the end (an entry after a gap in a damaged store).
    void insertHistory(int position, const QString& entry);
};

/// The controls both print setups share, by their names, as values: what the settings, the
/// Print Settings File and the gathering of print values read and write. Check box states
/// are 0 unchecked, 1 checked, 2 grayed.
struct SetupControls
{
    SetupControls();

    QString txtColOffset;
    QString txtRowOffset;
    QString txtImgWidth;
    QString txtImgHeight;
    int cboPaperSize = -1;
    int cboOrientation = -1;
    QString txtCopies;

    OptionGroup optCaptionType;
    QString txtCaption;
    int chkCaption = 0;
    OptionGroup optCaptionType2;
    QString txtCaption2;
    int chkCaption2 = 0;
    EditableChoice cboCaptionFont;
    EditableChoice cboCaptionPoint;
    int chkCaptionBold = 0;
    int chkCaptionItalic = 0;

    /// Header 1, header 2, footer 1 and footer 2: check box and text (in the multi-image
    /// setup an editable box whose entries are its history).
    int chkHeader = 0;
    int chkHeader2 = 0;
    int chkFooter = 0;
    int chkCopyright = 0;
    EditableChoice header1;
    EditableChoice header2;
    EditableChoice footer1;
    EditableChoice footer2;
    EditableChoice cboFontType;
    EditableChoice cboFontPoint;
    int chkBold = 0;
    int chkItalic = 0;

    bool ShowHeader = false;
    bool ShowHeader2 = false;
    bool ShowFooter = false;
    bool ShowCopyright = false;

    /// The caption text box and check box of a line are enabled for kinds 0 to 2 and with
    /// no kind chosen.
    static bool captionInputsEnabled(const OptionGroup& kind) { return kind.chosen < 3; }
};

/// The single-image setup's controls.
struct SingleSetupControls : SetupControls
{
    OptionGroup optImgSize; ///< 0 "8 X 10" ... 4 "3 X 4", 5 "Custom"

    /// Stored settings with no size chosen: "8 X 10", so a job never receives a size
    /// left from an earlier one.
    void chooseSizeWhenNone();
};

/// The multi-image setup's controls.
struct MultiSetupControls : SetupControls
{
    OptionGroup optMIS;    ///< 0 "Tile Images", 1 "Montage/Moziac"
    OptionGroup optSelect; ///< 0 columns/rows, 1 image dimensions
    OptionGroup source;    ///< 0 optCurrentDir, 1 optPrintSelected, 2 optSelectList
    QString txtNumOfCols;
    QString txtNumOfRows;
    int chkPageNumbers = 0;
    bool fraColumnsVisible = false;
    bool fraDimensionsVisible = false;
    bool spacingVisible = true;

    void setMIS(int index, bool on);
    void setSelect(int index, bool on);
    /// Rows/columns mode holds only while option 0 of optSelect is chosen.
    bool rowsColumnsMode() const { return optSelect.chosen == 0; }
};

} // namespace printing
