#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

/// Points XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_CACHE_HOME at fresh temporary folders
/// for its lifetime and restores the previous values afterwards.
class TempUserDirs
{
public:
    TempUserDirs();
    ~TempUserDirs();
    TempUserDirs(const TempUserDirs&) = delete;
    TempUserDirs& operator=(const TempUserDirs&) = delete;

    QString configHome() const;
    QString dataHome() const;

private:
    QTemporaryDir m_root;
    QByteArray m_oldConfig, m_oldData, m_oldCache;
    bool m_hadConfig, m_hadData, m_hadCache;
};
