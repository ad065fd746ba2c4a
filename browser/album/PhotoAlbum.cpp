/*
 * Keeps the entries in one vector, in append order, and numbers them from a counter that only
 * rises, so ids ascend along the vector. Lookups scan it from the front. The listed flag decides
 * what the path queries see; removal goes by id.
 */
#include "browser/album/PhotoAlbum.h"

#include <algorithm>
#include <iterator>

namespace browser::album {

// The pointer leads into the vector, so an append or removal may leave it dangling; an unknown id
// gives null.
const AlbumEntry* PhotoAlbum::find(quint64 id) const
{
    const auto it = std::find_if(m_entries.begin(), m_entries.end(), [id](const AlbumEntry& e) { return e.id == id; });
    return it == m_entries.end() ? nullptr : &*it;
}

QStringList PhotoAlbum::listedPaths() const
{
    QStringList paths;
    for (const AlbumEntry& entry : m_entries) {
        if (entry.listed)
            paths.append(entry.path);
    }
    return paths;
}

int PhotoAlbum::listedCount() const
{
    return static_cast<int>(
        std::count_if(m_entries.begin(), m_entries.end(), [](const AlbumEntry& e) { return e.listed; }));
}

bool PhotoAlbum::listContains(const QString& path) const
{
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&path](const AlbumEntry& e) { return e.listed && e.path == path; });
}

std::vector<AlbumEntry> PhotoAlbum::entriesSince(quint64 mark) const
{
    std::vector<AlbumEntry> since;
    std::copy_if(m_entries.begin(), m_entries.end(), std::back_inserter(since),
                 [mark](const AlbumEntry& e) { return e.id >= mark; });
    return since;
}

quint64 PhotoAlbum::append(const QString& path, bool listed)
{
    m_entries.push_back({m_nextId, path, listed});
    return m_nextId++;
}

// An unlisted entry with the same path does not count, so the path can then stand in the album
// twice.
bool PhotoAlbum::appendIfAbsent(const QString& path)
{
    if (listContains(path))
        return false;
    append(path);
    return true;
}

void PhotoAlbum::remove(const QSet<quint64>& ids)
{
    std::erase_if(m_entries, [&ids](const AlbumEntry& e) { return ids.contains(e.id); });
}

void PhotoAlbum::clear()
{
    // The counter is not reset: ids from before stay unused, and a mark taken from nextId() still
    // works.
    m_entries.clear();
}

void PhotoAlbum::dropUnlisted()
{
    std::erase_if(m_entries, [](const AlbumEntry& e) { return !e.listed; });
}

PhotoAlbum& ProcessAlbum()
{
    static PhotoAlbum album;
    return album;
}

} // namespace browser::album
