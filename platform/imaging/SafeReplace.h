#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <optional>

#include "platform/imaging/NamedTemporary.h"

namespace platform::imaging {

/// A temporary file in the target's folder that commit() puts in the target's place in one
/// step; until then the target is as it was.
///
/// The temporary file has no name while it is written (O_TMPFILE), so a writer that is
/// killed part-way leaves nothing behind; commit() links it in under a fresh name and renames
/// that over the target. Where the file system has no unnamed files it is a hidden file
/// beside the target instead, removed by this object unless committed. Through a symbolic
/// link the file it names is replaced, not the link; the target keeps its permissions.
///
/// A named temporary file is held locked while this object lives; the hidden files of that
/// name pattern that nobody holds beside the target were left by writers that were killed,
/// and a new named one removes them first.
class SafeReplace
{
public:
    enum class Temporary
    {
        Unnamed, ///< an unnamed file where the file system allows one, else a named one
        Named,   ///< always a hidden file beside the target
    };

    explicit SafeReplace(const QString& target, Temporary kind = Temporary::Unnamed);
    ~SafeReplace();
    SafeReplace(const SafeReplace&) = delete;
    SafeReplace& operator=(const SafeReplace&) = delete;

    bool isValid() const { return !m_temp.isEmpty(); }
    /// A path that opens the temporary file, for writers that take a file name; for an
    /// unnamed file it is its descriptor's entry under /proc.
    const QString& tempPath() const { return m_temp; }
    bool isUnnamed() const { return m_unnamed >= 0; }
    const QString& error() const { return m_error; }

    /// A writer's message in the user's terms: the temporary file (for an unnamed one its
    /// entry under /proc) is named as the target it replaces.
    QString inTargetTerms(const QString& message) const;

    /// Starts the temporary file as a copy of a file (to add to what it holds).
    bool copyFrom(const QString& source);
    bool commit();

private:
    bool openUnnamed(const QString& folder);
    bool openNamed();
    void releaseLock();
    bool linkUnnamed(const QString& linkPath);

    QString m_target;
    QString m_temp;
    QString m_error;
    int m_unnamed = -1;                    // the descriptor of the unnamed file, held until it is linked in
    std::optional<NamedTemporary> m_named; // held locked until committed or removed
    bool m_committed = false;
};

/// At the end of its scope puts the message in *error in the target's terms, whichever
/// writer given tempPath() left it there. Declared after the SafeReplace it speaks for.
class TargetTermsOnExit
{
public:
    TargetTermsOnExit(const SafeReplace& replace, QString* error)
        : m_replace(replace)
        , m_error(error)
    {
    }
    ~TargetTermsOnExit()
    {
        if (m_error)
            *m_error = m_replace.inTargetTerms(*m_error);
    }
    TargetTermsOnExit(const TargetTermsOnExit&) = delete;
    TargetTermsOnExit& operator=(const TargetTermsOnExit&) = delete;

private:
    const SafeReplace& m_replace;
    QString* m_error;
};

/// Writes bytes over a file in place: for a temporary file not yet in its final place.
bool OverwriteFile(const QString& path, const QByteArray& bytes, QString* error);

/// Writes head into the new, empty file at path (a temporary file not yet in its place) and
/// after it the source's bytes from offset to its end, copied by the kernel (never through
/// this process's memory) where the file systems allow.
bool WriteWithTail(const QString& path, const QByteArray& head, QFile& source, qint64 offset, QString* error);

/// Writes bytes to the target through a temporary file and a rename.
bool ReplaceFileContents(const QString& target, const QByteArray& bytes, QString* error);

} // namespace platform::imaging
