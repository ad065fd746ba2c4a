#pragma once

#include <QMap>
#include <QString>
#include <exiv2/exiv2.hpp>

#include "platform/imaging/metadata/SlotValue.h"

namespace platform::imaging {

/// The exiv2 side of the comment slots: which EXIF tag a slot is, and the conversions
/// between exiv2's values and slot values. Only this file and Exiv2Support know exiv2.

/// The EXIF key of a slot, empty for a slot EXIF does not hold.
std::string ExifKeyForSlot(int slot);

SlotValue ExifSlot(const Exiv2::ExifData& exif, int slot);
QMap<int, SlotValue> AllExifSlots(const Exiv2::ExifData& exif);
/// Sets (or with an Empty value removes) the slot's tag; false when the value does not
/// suit the tag.
bool SetExifSlot(Exiv2::ExifData& exif, int slot, const SlotValue& value);

} // namespace platform::imaging
