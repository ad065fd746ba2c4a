#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QFileDevice;

namespace platform {

/// Writes every byte to a device opened unbuffered, going on after a short write so that a
/// full disk ends in the system's own reason ("No space left on device") rather than in a
/// file cut short or a reason of "Unknown error".
bool WriteAll(QFileDevice& device, const QByteArray& bytes, QString* error);

/// Replaces a file's contents through a temporary file beside it and a rename, creating its
/// folder when needed: afterwards the file is whole, either old or new. On failure the error
/// names the file and what the system said.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error);

/// As WriteFileAtomically, for a file of the suite's own in the user's config home: the
/// folders below that home are made private (EnsurePrivateFolder) and the file is 0600.
bool WriteConfigFileAtomically(const QString& path, const QByteArray& bytes, QString* error);

/// How a store puts its text on disk: WriteConfigFileAtomically, or in a test a writer that fails
/// as a device does.
using FileWriter = std::function<bool(const QString& path, const QByteArray& bytes, QString* error)>;

} // namespace platform
