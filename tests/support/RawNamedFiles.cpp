/*
 * Creates empty files through C calls on raw byte paths and remembers the paths for the destructor
 * to unlink.
 */
#include "RawNamedFiles.h"

#include <QFile>
#include <cstdio>
#include <unistd.h>

RawNamedFiles::RawNamedFiles(const QString& folder)
    : m_folder(QFile::encodeName(folder))
{
    if (!m_folder.endsWith('/'))
        m_folder += '/';
}

RawNamedFiles::~RawNamedFiles()
{
    for (const QByteArray& path : m_made)
        ::unlink(path.constData());
}

bool RawNamedFiles::make(const char* name)
{
    const QByteArray path = m_folder + name;
    // An existing file of this name is emptied, and removed later too.
    FILE* made = std::fopen(path.constData(), "w");
    if (!made)
        return false;
    std::fclose(made);
    m_made.push_back(path);
    return true;
}
