#pragma once

#include <QString>

namespace platform::imaging {

/// Why a write to path stopped, for writers that do not say or say "Unknown error": "the
/// disk is full" when the file system that holds path (the file, or the folder it goes in;
/// a descriptor's entry under /proc stands for its file) has less than a megabyte left, else
/// empty.
QString DiskFullReason(const QString& path);

/// message with the reason a write to path failed after ": ": the disk being full when it
/// is, else systemReason when there is one. Always false, as Failed().
bool FailedWrite(QString* error, const QString& message, const QString& path, const QString& systemReason = {});

} // namespace platform::imaging
