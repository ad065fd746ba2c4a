#pragma once

#include <QString>
#include <optional>
#include <utility>

#include "platform/imaging/metadata/SlotValue.h"

namespace metadata {

/// Typed views of a slot value. Each answers std::nullopt when the value has another
/// kind or too few elements, so that a decoder shows an empty value instead of guessing.

/// A text slot's text.
std::optional<QString> SlotText(const platform::imaging::SlotValue& v);

/// A whole-number slot as a 16-bit signed number; larger numbers do not fit.
std::optional<qint64> SlotInt16(const platform::imaging::SlotValue& v);

/// Rational k (numerator, denominator) of a rational slot.
std::optional<std::pair<qint64, qint64>> SlotRational(const platform::imaging::SlotValue& v, int k);

/// Byte i of a byte slot; a one-byte tag that came as a whole number gives that number.
std::optional<int> SlotByte(const platform::imaging::SlotValue& v, int i);

/// The 16-bit unsigned number at byte offset i of a byte slot, low byte first.
std::optional<int> SlotLittleU16(const platform::imaging::SlotValue& v, int offset);

/// A rational kept as its eight little-endian bytes (numerator, then denominator),
/// or given as numbers.
std::optional<std::pair<qint64, qint64>> SlotRationalOrBytes(const platform::imaging::SlotValue& v);

} // namespace metadata
