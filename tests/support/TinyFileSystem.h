#pragma once

#include <QString>
#include <functional>
#include <optional>

/// Runs body in a child process that sees a file system of sizeKib KiB mounted at folder
/// (its own mount namespace, so nothing outside the child sees it), and gives back the text
/// body returned; nothing when this machine does not let a test mount one. A write that
/// outgrows it fails as on a full disk.
std::optional<QString> OnATinyFileSystem(const QString& folder, const std::function<QString()>& body, int sizeKib = 64);

/// Fills the file system a new file at path lies on until it takes no more, then gives back
/// leaveBytes of it, so that a write larger than that stops part-way.
void FillUp(const QString& path, qint64 leaveBytes = 0);
