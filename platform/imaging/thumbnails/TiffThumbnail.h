#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include "platform/imaging/PixelBudget.h"

namespace platform::imaging {

/// The first page of a TIFF (its bytes) shrunk to target, decoded a strip (or a row of
/// tiles, or a scanline) at a time, so a vast scan costs no more memory than one band of
/// it; over budget when even one band would pass kThumbnailDecodeBudget. Rows come in
/// stored order, as DecodeTiff gives them.
BudgetedDecode DecodeTiffThumbnail(const QByteArray& tiff, QSize target);

} // namespace platform::imaging
