#pragma once

#include <QString>

namespace platform::imaging {

/// A hidden temporary file beside a target that a writer fills before it puts it in the
/// target's place: ".<name>.XXXXXX<suffix>", where QTemporaryFile puts six letters or digits
/// for the X's. Its writer holds it locked while this object lives; a writer that was killed
/// lost its lock with it, and a new temporary file of the same target and suffix first
/// removes those nobody holds.
class NamedTemporary
{
public:
    NamedTemporary(const QString& target, const QString& suffix);
    /// Releases the lock; the file stays (its writer removes it or renames it first).
    ~NamedTemporary();
    NamedTemporary(const NamedTemporary&) = delete;
    NamedTemporary& operator=(const NamedTemporary&) = delete;

    bool isValid() const { return !m_path.isEmpty(); }
    const QString& path() const { return m_path; }
    /// Why the file could not be created.
    const QString& error() const { return m_error; }
    /// Lets the sweep of other writers take the file: once it is removed or renamed.
    void release();

private:
    QString m_path;
    QString m_error;
    int m_lock = -1; ///< a descriptor of the file that holds its lock
};

} // namespace platform::imaging
