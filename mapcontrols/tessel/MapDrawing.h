#pragma once

#include <QImage>
#include <QPoint>
#include <QString>

#include "mapcontrols/tessel/MapLayout.h"
#include "mapcontrols/tessel/MapPoint.h"

namespace mapcontrols::tessel {

/// The mosaic pixel of a position, projected on the layout's grid (the centre's zone and
/// hemisphere). The pixel may lie outside the mosaic.
QPoint MosaicPixelOf(const MapLayout& layout, double latitude, double longitude);

/// Draws every point's marker (transparently, centred on the point) and its label on the
/// mosaic, in list order; points outside the mosaic are clipped.
void DrawPoints(QImage& mosaic, const MapPoints& points, const MapLayout& layout);

/// Writes a name of 1 to 255 ANSI bytes in black at (x + 1, y + 1), its cell filled white;
/// gives whether it drew.
bool DrawPointLabel(QImage& target, const QString& name, int x, int y);

/// Copies the credit mark opaque, 5 pixels in from the view's right and bottom edges.
void DrawCreditLogo(const QImage& creditMark, QImage& view);

} // namespace mapcontrols::tessel
