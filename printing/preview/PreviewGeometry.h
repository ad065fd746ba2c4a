#pragma once

#include <QRect>
#include <QSize>

namespace printing {

/// Twips per screen pixel, as window positions are kept throughout the suite.
inline constexpr int kTwipsPerPixel = 15;

/// The preview window's arithmetic, in twips: where the viewport and the two scroll bars
/// go for an inner window size, and how far the page can be scrolled.
struct PreviewGeometry
{
    QRect frame;               ///< the viewport
    QRect horizontal;          ///< the horizontal scroll bar
    QRect vertical;            ///< the vertical scroll bar
    int horizontalMaximum = 0; ///< negative when the page is narrower than the viewport
    int verticalMaximum = 0;
};

/// The scroll maxima of the load step: page less viewport (16-bit, rounded half to even).
QSize LoadStepMaxima(QSize pageTwips, QSize frameTwips);

/// The layout step for the inner size: bands of 350 right and below hold the bars; the
/// page can then be moved 50 further. Sizes never go below 0 for a tiny window.
PreviewGeometry LayoutStep(QSize innerTwips, QSize pageTwips);

/// A bar's range as a scroll bar can hold it: (minimum, maximum, inverted). A negative
/// maximum becomes a range from it to 0 shown inverted, so 0 still sits at the start.
struct BarRange
{
    int minimum = 0;
    int maximum = 0;
    bool inverted = false;
};
BarRange RangeForMaximum(int maximum);

int TwipsToPixels(double twips);

} // namespace printing
