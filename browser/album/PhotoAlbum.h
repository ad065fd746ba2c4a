#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

namespace browser::album {

/// One entry of the photo album. Rows, thumbnails and the album list all name an entry by
/// its id, never by a position, so a removal or a click always reaches the entry itself.
struct AlbumEntry
{
    quint64 id = 0;
    QString path;
    /// In the album list that other windows see. Entries read from an album file whose file
    /// was missing are shown as rows only.
    bool listed = true;
};

/// The photo album of a run: its entries in album order. The album list other windows use
/// (slide show, e-mail, printing) is the listed entries' paths, in the same order.
class PhotoAlbum
{
public:
    const std::vector<AlbumEntry>& entries() const { return m_entries; }
    int size() const { return static_cast<int>(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }
    const AlbumEntry* find(quint64 id) const;

    /// The album list: paths of the listed entries.
    QStringList listedPaths() const;
    int listedCount() const;
    /// Whether the album list holds exactly this path (same characters, same case).
    bool listContains(const QString& path) const;

    /// The id the next entry appended gets; later entries get higher ones.
    quint64 nextId() const { return m_nextId; }
    /// The entries appended since nextId() gave mark, in album order.
    std::vector<AlbumEntry> entriesSince(quint64 mark) const;

    /// Appends an entry and gives its id.
    quint64 append(const QString& path, bool listed = true);
    /// Appends a listed entry unless the album list holds the path already.
    bool appendIfAbsent(const QString& path);
    /// Removes each entry whose id is given, once, wherever it shows.
    void remove(const QSet<quint64>& ids);
    void clear();
    /// Keeps only the listed entries: the window rebuilds its rows from the album list.
    void dropUnlisted();

private:
    std::vector<AlbumEntry> m_entries;
    quint64 m_nextId = 1;
};

/// The album of this process, which lives for the whole run.
PhotoAlbum& ProcessAlbum();

} // namespace browser::album
