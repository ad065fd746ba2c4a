#pragma once

#include <QString>
#include <optional>

#include "viewer/commands/EditingDialogs.h"

namespace viewer {

/// A text as a 16-bit whole number the way the dialog reads its boxes: blanks trimmed, the
/// locale's decimal separator (or a period), a fraction rounded half to even; empty when the
/// text is no number or lies outside -32768..32767.
std::optional<int> TextToInt16(const QString& text);

/// x rounded to the nearest whole number, halves to the even neighbour.
int RoundHalfEven(double x);

/// The rules of the Resize window without its widgets: two bars (width, height) with the
/// text boxes they write, the aspect lock and the resize type.
///
/// A bar that changes writes its box and, with the aspect kept, puts the other dimension at
/// the ratio of the proposed size; that change may correct the first dimension once when
/// rounding differs. Typing into a box moves its bar only for a number within the bar's
/// range (silently otherwise); a text that is no 16-bit number is an input error.
class ResizeDialogModel
{
public:
    enum class Type
    {
        Resize,
        Resample,
        Bicubic
    };
    enum class OkOutcome
    {
        Nothing,    ///< a box is empty or a value lies outside its bar's range
        InputError, ///< "Input Error!"
        Confirmed,
    };

    /// Fills the dialog from the picture (mode 0 is the only mode). A picture without size
    /// gives both bars 1 to 16384 and no ratio.
    void InitTheForm(int mode, const ResizeProposal& proposal);

    int widthMaximum() const { return 16384; }
    int heightMaximum() const { return m_heightMax; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    QString widthText() const { return m_widthText; }
    QString heightText() const { return m_heightText; }
    bool keepsAspect() const { return m_aspect; }
    Type type() const { return m_type; }

    void moveWidthBar(int value);
    void moveHeightBar(int value);
    /// False when the text is an input error.
    bool typeWidth(const QString& text);
    bool typeHeight(const QString& text);
    /// The aspect box clicked (checked or cleared): the height snaps to the picture's ratio.
    void clickAspect(bool checked);
    void setType(Type type) { m_type = type; }
    OkOutcome okay();

    /// ok (confirmed by "&Okay"), the two bars' values and the kit's resize type.
    void GetResults(bool& ok, int& width, int& height, int& type) const;

private:
    void setBar(bool isWidth, int value);
    bool typeInto(bool isWidth, const QString& text);
    int ratioFor(bool isWidth, int value) const; // the other dimension at the proposed ratio
    int maximumOf(bool isWidth) const { return isWidth ? widthMaximum() : m_heightMax; }

    ResizeProposal m_proposal;
    int m_heightMax = 16384;
    int m_width = 1, m_height = 1;
    QString m_widthText, m_heightText;
    bool m_aspect = false;
    bool m_confirmed = false;
    Type m_type = Type::Resize;
    int m_depth = 0; // bars correcting each other
};

} // namespace viewer
