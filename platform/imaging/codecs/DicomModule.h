#pragma once

#include <QByteArray>
#include <QImage>
#include <QMap>
#include <QString>
#include <optional>

#include "platform/imaging/headers/ImageInfo.h"

/// What the module LumoraDicom exports: DCMTK's side of DicomFile.h, loaded at the first
/// DICOM file (DCMTK's libraries with it) rather than at the program's start. The module
/// holds only the calls into DCMTK and needs nothing of the program but Qt; the rest
/// (pixel budgets, text decoding, messages of the layer) stays in DicomFile's loader.
namespace platform::imaging::dicom {

struct Functions
{
    /// Header facts; std::nullopt when the header cannot be read or has no size.
    std::optional<ImageInfo> (*readInfo)(const QString& path);
    /// The stored bytes of the elements behind the text slots, by slot; empty when the
    /// header cannot be read.
    QMap<int, QByteArray> (*readSlotBytes)(const QString& path);
    /// One frame's pixels (window from the frame's own minimum and maximum); null with a
    /// message when the data does not decode.
    QImage (*decodeFrame)(const QString& path, int frame, QString* error);
    bool (*writeComment)(const QString& source, const QString& dest, const QString& comment, QString* error);
};

/// The name the module exports `const Functions* ()` under.
inline constexpr char kFunctions[] = "lumora_dicom_functions";

} // namespace platform::imaging::dicom
