#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "browser/clipboard/cFileInfo.h"

class QMimeData;
class QWidget;

namespace browser::clipboard {

/// The files the desktop's file manager put on the clipboard ("text/uri-list", or GNOME's
/// "x-special/gnome-copied-files" whose first line says copy or cut). Only local files
/// count; paths are taken whole, however long.
QStringList ClipboardFilePaths(const QMimeData& data, bool* holdsFileList);

/// The clipboard's file list as items that describe each file.
class cClipFiles
{
public:
    /// title captions the message shown for a copied file that cannot be read; parent owns it.
    explicit cClipFiles(QString title = {}, QWidget* parent = nullptr);

    /// Rebuilds the list from the system clipboard; true when it holds a file list, even
    /// an empty one.
    bool GetClipboardFiles();
    /// The same from given clipboard contents.
    bool GetClipboardFiles(const QMimeData* data);
    void Clear() { m_items.clear(); }
    int Count() const { return static_cast<int>(m_items.size()); }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    void AddFile(const QString& path);

    QString m_title;
    QWidget* m_parent = nullptr;
    std::vector<cFileInfo> m_items;
};

} // namespace browser::clipboard
