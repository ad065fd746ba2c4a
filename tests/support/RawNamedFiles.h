#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

/// Empty files whose names are bytes that need not be valid UTF-8 (names from an old
/// system's encoding). Qt cannot name such a file, so neither QTemporaryDir nor QDir can
/// remove it: they are removed here, by their bytes, when this goes.
class RawNamedFiles
{
public:
    explicit RawNamedFiles(const QString& folder);
    ~RawNamedFiles();
    RawNamedFiles(const RawNamedFiles&) = delete;
    RawNamedFiles& operator=(const RawNamedFiles&) = delete;

    /// Makes folder + name (name may hold sub-folders that exist); false when it failed.
    bool make(const char* name);

private:
    QByteArray m_folder;
    std::vector<QByteArray> m_made;
};
