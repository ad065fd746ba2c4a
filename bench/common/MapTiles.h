#pragma once

#include <QByteArray>

namespace bench {

/// A 200 x 200 JPEG tile like an aerial photo (noise over gradients), so that decoding
/// it costs what a real tile costs.
QByteArray PhotoLikeTile();

} // namespace bench
