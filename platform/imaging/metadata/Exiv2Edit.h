#pragma once

#include <QByteArray>
#include <QString>
#include <exiv2/exiv2.hpp>
#include <functional>

namespace platform::imaging {

/// A change to the metadata of an image opened by exiv2; false (with a message) refuses it.
using Exiv2Change = std::function<bool(Exiv2::Image&, QString*)>;

/// Opens the file with exiv2, lets edit change its metadata, and writes it back; exiv2's
/// exceptions become a message.
bool EditFileWithExiv2(const QString& path, const Exiv2Change& edit, QString* error);

/// The same edit on a file's bytes held in memory: exiv2 rewrites them in memory, so the
/// file is read once and its temporary copy written once. Empty when exiv2 refused.
QByteArray EditBytesWithExiv2(const QByteArray& bytes, const Exiv2Change& edit, QString* error);

} // namespace platform::imaging
