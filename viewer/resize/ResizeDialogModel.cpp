/*
 * Holds the width and height twice, as bar values and as box texts, and keeps the pair at a fixed
 * ratio while the aspect is locked. Bar moves and accepted typing meet in setBar, which lets each
 * dimension correct the other. InitTheForm sets the ranges and the starting state, okay() judges
 * the texts, and GetResults hands out the bar values.
 */
#include "viewer/resize/ResizeDialogModel.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

namespace viewer {

namespace {

constexpr int kInt16Max = std::numeric_limits<qint16>::max();
constexpr int kInt16Min = std::numeric_limits<qint16>::min();

} // namespace

int RoundHalfEven(double x)
{
    return int(std::nearbyint(x)); // the default rounding mode rounds halves to even
}

std::optional<int> TextToInt16(const QString& text)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    double value = QLocale::system().toDouble(trimmed, &ok);
    if (!ok)
        value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    // Rounding comes before the range test: 32767.4 is accepted as 32767, while 32767.5 becomes
    // 32768 and is refused.
    const double rounded = std::nearbyint(value);
    if (rounded < kInt16Min || rounded > kInt16Max)
        return std::nullopt;
    return int(rounded);
}

void ResizeDialogModel::InitTheForm(int mode, const ResizeProposal& proposal)
{
    m_confirmed = false;
    if (mode != 0)
        return;
    m_proposal = proposal;
    // Without a picture there is no ratio: both bars keep the width's range.
    m_heightMax = proposal.width > 0
        ? std::clamp(RoundHalfEven(double(proposal.height) * 16384.0 / proposal.width), 1, kInt16Max)
        : 16384;
    // The lock is off while both bars are filled, or setting one would already change the other.
    m_aspect = false;
    setBar(true, std::clamp(proposal.startWidth, 1, widthMaximum()));
    setBar(false, std::clamp(proposal.startHeight, 1, m_heightMax));
    m_type = Type::Resize;
    m_aspect = true;
    clickAspect(true);
}

int ResizeDialogModel::ratioFor(bool isWidth, int value) const
{
    const int from = isWidth ? m_proposal.startWidth : m_proposal.startHeight;
    const int to = isWidth ? m_proposal.startHeight : m_proposal.startWidth;
    // Returning the current value makes callers see no difference and leave the other bar alone.
    if (from <= 0)
        return isWidth ? m_height : m_width;
    return RoundHalfEven(double(to) * value / from);
}

// With a start size of 300 by 200, width 101 gives height 67, which gives width 100.5, rounded to
// 100; that gives 67 again and the exchange stops at 100 by 67. m_depth bounds the exchange should
// it not settle.
void ResizeDialogModel::setBar(bool isWidth, int value)
{
    (isWidth ? m_width : m_height) = value;
    (isWidth ? m_widthText : m_heightText) = QString::number(value);
    if (!m_aspect || m_depth > 4)
        return;
    const int other = std::min(ratioFor(isWidth, value), kInt16Max);
    const int current = isWidth ? m_height : m_width;
    if (other != current && other >= 1 && other <= maximumOf(!isWidth)) {
        ++m_depth;
        setBar(!isWidth, other);
        --m_depth;
    }
}

void ResizeDialogModel::moveWidthBar(int value)
{
    setBar(true, std::clamp(value, 1, widthMaximum()));
}

void ResizeDialogModel::moveHeightBar(int value)
{
    setBar(false, std::clamp(value, 1, m_heightMax));
}

bool ResizeDialogModel::typeInto(bool isWidth, const QString& text)
{
    (isWidth ? m_widthText : m_heightText) = text;
    if (text.isEmpty())
        return true;
    const auto value = TextToInt16(text);
    if (!value)
        return false;
    // The text stays but the bar keeps its old value, so okay() has to check the texts again.
    if (*value < 1 || *value > maximumOf(isWidth))
        return true;
    (isWidth ? m_width : m_height) = *value;
    if (!m_aspect)
        return true;
    const int other = ratioFor(isWidth, *value);
    if (other < kInt16Min || other > kInt16Max)
        return false;
    // The typed text is kept as written unless this call corrects the first dimension and rewrites
    // its box.
    if (other != (isWidth ? m_height : m_width) && other >= 1 && other <= maximumOf(!isWidth))
        setBar(!isWidth, other);
    return true;
}

bool ResizeDialogModel::typeWidth(const QString& text)
{
    return typeInto(true, text);
}

bool ResizeDialogModel::typeHeight(const QString& text)
{
    return typeInto(false, text);
}

void ResizeDialogModel::clickAspect(bool checked)
{
    // Set before setBar, which then lets the new height correct the width only when the box is
    // checked.
    m_aspect = checked;
    if (m_proposal.width <= 0)
        return;
    m_heightMax = std::clamp(RoundHalfEven(double(m_proposal.height) * 16384.0 / m_proposal.width), 1, kInt16Max);
    // This uses the picture's own size, whereas ratioFor uses the proposed start size. Width 400
    // of an 800 by 600 picture gives height 300.
    const int height = std::min(RoundHalfEven(double(m_width) * m_proposal.height / m_proposal.width), kInt16Max);
    if (height >= 1 && height <= m_heightMax)
        setBar(false, height);
}

ResizeDialogModel::OkOutcome ResizeDialogModel::okay()
{
    if (m_widthText.isEmpty() || m_heightText.isEmpty())
        return OkOutcome::Nothing;
    const auto width = TextToInt16(m_widthText), height = TextToInt16(m_heightText);
    if (!width || !height)
        return OkOutcome::InputError;
    if (*width < 1 || *width > widthMaximum() || *height < 1 || *height > m_heightMax)
        return OkOutcome::Nothing;
    m_confirmed = true;
    return OkOutcome::Confirmed;
}

void ResizeDialogModel::GetResults(bool& ok, int& width, int& height, int& type) const
{
    // The sizes are filled in even without confirmation, so callers must look at ok first.
    ok = m_confirmed;
    width = m_width;
    height = m_height;
    switch (m_type) {
    case Type::Resize:
        type = m_proposal.twoColours ? 1 : 0;
        break;
    case Type::Resample:
        type = 2;
        break;
    case Type::Bicubic:
        type = 4;
        break;
    }
}

} // namespace viewer
