#pragma once

#include <QString>
#include <functional>
#include <optional>

/// Runs body in a child process that sees a file system of sizeKib KiB mounted at folder
/// (its own mount namespace, so nothing outside the child sees it), and gives back the text
/// body returned; nothing when this machine does not let a test mount one. A write that
/// outgrows it fails as on a full disk.
std::optional<QString> OnATinyFileSystem(const QString& folder, const std::function<QString()>& body, int sizeKib = 64);
