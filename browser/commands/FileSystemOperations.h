#pragma once

#include <QString>
#include <filesystem>

namespace browser::commands {

/// What one file operation did. `skipped` is true when there was nothing to do (a copy
/// or move of a file onto itself); `error` names the reason of a failure for the user.
struct FileOutcome
{
    bool ok = false;
    bool skipped = false;
    QString error;

    static FileOutcome done() { return {true, false, {}}; }
    static FileOutcome skip() { return {true, true, {}}; }
    static FileOutcome fail(QString why) { return {false, false, std::move(why)}; }
};

/// A path of the file system, byte for byte, from a path as the views hold it.
std::filesystem::path NativePath(const QString& path);

/// Copies `source` to `target`, replacing an existing target without a question. The data
/// goes to a temporary file beside the target (shared extents or an in-kernel copy where the
/// file system allows), is flushed to the disk when a file is replaced, and is then renamed
/// over the target, so a copy that fails half-way leaves an existing target as it was. A copy onto the source itself
/// is skipped.
FileOutcome CopyFileReplacing(const std::filesystem::path& source, const std::filesystem::path& target);

/// The copy itself, through a temporary file and a rename; `durable` flushes the data and
/// the folder to the disk before and after the rename. CopyFileReplacing asks for it when a
/// file is replaced, MoveFile before it deletes the source.
FileOutcome CopyFile(const std::filesystem::path& source, const std::filesystem::path& target, bool durable);

/// Moves `source` to `target`. Within one file system this is a rename; across file systems
/// the file is copied as CopyFileReplacing does, the copy is read back and compared, and
/// only then is the source deleted. A move onto the source itself is skipped.
FileOutcome MoveFile(const std::filesystem::path& source, const std::filesystem::path& target);

/// Deletes the file for good (no wastebasket).
FileOutcome DeleteFile(const std::filesystem::path& path);

/// Gives `source` a new path that must not exist yet; the check and the rename are one
/// step of the file system, so a file that appears meanwhile is not replaced.
FileOutcome RenameFile(const std::filesystem::path& source, const std::filesystem::path& target);

/// Why a typed name cannot be the new name of a file in `folder`; empty when it can.
/// Refused: the empty name, "." and "..", names holding "/" or NUL, and the name of a
/// file that exists already (other than `currentPath` itself).
QString RefuseNewName(const QString& folder, const QString& currentPath, const QString& typedName);

/// Whether two files hold the same bytes.
bool SameContent(const std::filesystem::path& a, const std::filesystem::path& b);

} // namespace browser::commands
