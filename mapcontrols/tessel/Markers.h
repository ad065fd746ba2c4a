#pragma once

#include <QImage>
#include <QRgb>

namespace mapcontrols::tessel {

/// Marker shapes: 0 none, 1 small circle, 2 big circle, 3 check, 4 X, 5 cross.
inline constexpr int kMarkerShapeCount = 6;

/// An OLE colour (0x00bbggrr, or 0x800000nn for system colour nn) as an RGB value.
QRgb TranslateOleColor(quint32 oleColor);

/// The marker figure of a shape in the given colour, on a white background (pixel (0, 0) is
/// background); a null image for shape 0 or any unknown shape.
QImage LoadMarkerBitmap(int shape, quint32 oleColor);

/// White figures would vanish on the white background: a white marker becomes a white figure
/// on red, every other colour a coloured figure on white.
void RecolorMarker(QImage& marker, QRgb colour);

/// The colour that counts as transparent when the marker is drawn: its pixel (0, 0).
QRgb GetTransparentColor(const QImage& marker);

/// Copies the bitmap with its top-left at (x, y), clipped to the target, leaving the target
/// unchanged wherever the bitmap's pixel equals the transparent colour.
void DrawTransparentBitmap(QImage& target, const QImage& bitmap, int x, int y, QRgb transparent);

/// The credit mark copied into a map's lower-right corner: 39 x 12 pixels, opaque.
QImage CreditMarkBitmap();

} // namespace mapcontrols::tessel
