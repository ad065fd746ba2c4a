#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

/// What reading the start of a user's file gave.
struct UserFileRead
{
    enum class Outcome
    {
        Read,       ///< bytes holds the file's start
        NotRegular, ///< a pipe, device, socket or folder: refused before it was opened
        CannotOpen, ///< missing, no permission: error says why
        CannotRead, ///< opened, but a read failed: error says why
        TooLarge,   ///< larger than the caller takes at all: not read
    };
    Outcome outcome = Outcome::CannotOpen;
    QByteArray bytes; ///< at most the bytes asked for, from the start of the file
    QString error;    ///< why not: the system's reason, or what the path names ("a pipe")
};

/// Reads up to most bytes of a file a user named (an album, a print settings file). A path
/// that is not a regular file is refused before it is opened: a pipe would hold the reader
/// until some writer came, and a reader that never returns holds the program's exit too.
/// The open itself never waits, so a pipe put in the file's place after the look still
/// cannot hold it. A file larger than largest bytes (when not negative) is not read at all.
UserFileRead ReadUserFile(const QString& path, qint64 most, qint64 largest = -1);

} // namespace platform
