#pragma once

#include <QString>

namespace platform {

// The suite keeps what only its user may see (settings, positions, recent folders, the
// map tiles looked at, copies of photos) in folders of its own under the user's shared
// homes (~/.config, ~/.cache, ~/.local/share): its folders are 0700 and its files 0600
// whatever the umask, as the freedesktop thumbnail cache is. The shared homes themselves
// belong to every program of the user and keep their modes.

/// Makes folder exist as the suite's own: every folder below sharedHome down to it is
/// created 0700, and one made wider by an earlier version is tightened to 0700.
/// sharedHome (created with the usual modes when missing) and what lies above it are
/// never changed; when folder does not lie below sharedHome only folder itself is the
/// suite's. False, with error saying why, when the folder is not there afterwards.
bool EnsurePrivateFolder(const QString& folder, const QString& sharedHome, QString* error = nullptr);

/// Mode 0600 for an existing file of the suite's own; false when it cannot be set.
bool MakeFilePrivate(const QString& path);

/// The suite's data folder (for the print hand-off, the wallpaper copy, captures): the
/// application's folder under the user's data home, made private; its path even when it
/// could not be made.
QString PrivateDataFolder();

} // namespace platform
