#pragma once

class QAbstractFileIconProvider;

namespace platform {

/// Icons and types for folders only, for a file system model that shows folders. Such a
/// model still looks up every file that appears in a folder it watches, through the MIME
/// database (opening the file), on the window's thread: with this provider files cost no
/// lookup. Shared and never destroyed: a model's gathering thread may still ask it while
/// the process ends.
QAbstractFileIconProvider* FolderOnlyIcons();

} // namespace platform
