/*
 * Swaps three XDG variables for folders under one temporary root and puts them back on
 * destruction. The constructor saves the old state before it changes anything, and the path
 * getters read the root rather than the environment.
 */
#include "support/TempUserDirs.h"

#include <QDir>
#include <QStandardPaths>

namespace {
// An unset variable and an empty one both read as an empty value, so the flag decides whether to
// set or remove it.
void restore(const char* name, bool had, const QByteArray& value)
{
    if (had)
        qputenv(name, value);
    else
        qunsetenv(name);
}
} // namespace

TempUserDirs::TempUserDirs()
    : m_oldConfig(qgetenv("XDG_CONFIG_HOME"))
    , m_oldData(qgetenv("XDG_DATA_HOME"))
    , m_oldCache(qgetenv("XDG_CACHE_HOME"))
    , m_hadConfig(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
    , m_hadData(qEnvironmentVariableIsSet("XDG_DATA_HOME"))
    , m_hadCache(qEnvironmentVariableIsSet("XDG_CACHE_HOME"))
{
    QDir root(m_root.path());
    root.mkpath("config");
    root.mkpath("data");
    root.mkpath("cache");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root.filePath("config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(root.filePath("data")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(root.filePath("cache")));
}

TempUserDirs::~TempUserDirs()
{
    // The root folder is a member and goes only after this body, so the variables stop pointing at
    // it before it is deleted.
    restore("XDG_CONFIG_HOME", m_hadConfig, m_oldConfig);
    restore("XDG_DATA_HOME", m_hadData, m_oldData);
    restore("XDG_CACHE_HOME", m_hadCache, m_oldCache);
}

QString TempUserDirs::configHome() const
{
    return QDir(m_root.path()).filePath("config");
}

QString TempUserDirs::dataHome() const
{
    return QDir(m_root.path()).filePath("data");
}
