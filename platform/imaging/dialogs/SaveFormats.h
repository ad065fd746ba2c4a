#pragma once

#include <QString>
#include <QVector>

namespace platform::imaging {

/// One entry of the save dialog's format list.
struct SaveFormat
{
    int formatCode;
    const char* name;
    const char* suffix;        ///< added to a chosen name without one
    QVector<int> bitsPerPixel; ///< the depths offered, the first proposed
    bool lossy = false;        ///< takes the quality factor
    bool multiPage = false;    ///< can append pages
};

/// The formats the save dialog offers, in the order it lists them.
const QVector<SaveFormat>& SaveFormats();
/// The entry of a format code; nullptr when the dialog does not offer it.
const SaveFormat* FindSaveFormat(int formatCode);

} // namespace platform::imaging
