#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace browser::clipboard {

/// A failure with the number and description a message shows.
struct FileError
{
    int number = 0;
    QString description;
};

/// One copied file: its path, size and last change, read from the disk when the name is set.
class cFileInfo
{
public:
    QString Name() const { return m_name; }
    /// Reads the file's size first: when the file cannot be read nothing changes and the
    /// failure is error 53 (file not found).
    std::optional<FileError> SetName(const QString& path);
    qint64 Size() const { return m_size; }
    QDateTime Modified() const { return m_modified; }
    /// The text after the last "." of the path, even when that "." lies in a folder name;
    /// kept as it was when the path holds no ".".
    QString Extension() const { return m_extension; }

private:
    QString m_name;
    qint64 m_size = 0;
    QDateTime m_modified;
    QString m_extension;
};

} // namespace browser::clipboard
