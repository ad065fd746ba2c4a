#pragma once

#include <QFont>
#include <QString>

class QPaintDevice;
class QPainter;

namespace printing {

struct TargetFont;

/// Text on a painter as the engine places it: the font resolved at the device's
/// resolution, the cell's top (not the baseline) at y, heights as the font's line height.
QFont ResolveFont(const TargetFont& font, QPaintDevice* device);
double LineHeight(const QFont& font, QPaintDevice* device);
double AdvanceWidth(const QFont& font, QPaintDevice* device, const QString& text);
void DrawLine(QPainter& painter, const QFont& font, double x, double y, const QString& text);

} // namespace printing
