/*
 * Turns the clipboard's file list into items, from either a standard URI list or GNOME's own
 * format. The formats are first reduced to local paths, then each path becomes an item through
 * AddFile, which reports the ones that fail.
 */
#include "browser/clipboard/cClipFiles.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

#include "platform/ui/MessageBoxes.h"

namespace browser::clipboard {

namespace {

const QString kUriList = QStringLiteral("text/uri-list");
const QString kGnomeFiles = QStringLiteral("x-special/gnome-copied-files");

QStringList localPaths(const QList<QUrl>& urls)
{
    QStringList paths;
    for (const QUrl& url : urls) {
        // Web addresses and other remote URLs are dropped, so the result can be shorter than the
        // list or empty.
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    return paths;
}

// GNOME's list: "copy" or "cut" on the first line, then one URL a line.
QList<QUrl> gnomeUrls(const QByteArray& bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty())
        lines.removeFirst();
    QList<QUrl> urls;
    for (const QByteArray& line : lines) {
        const QByteArray trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            urls.append(QUrl::fromEncoded(trimmed));
    }
    return urls;
}

} // namespace

QStringList ClipboardFilePaths(const QMimeData& data, bool* holdsFileList)
{
    const bool uriList = data.hasFormat(kUriList);
    const bool gnome = data.hasFormat(kGnomeFiles);
    if (holdsFileList)
        *holdsFileList = uriList || gnome;
    // Wins when both formats are present, so the same files are not listed twice.
    if (uriList)
        return localPaths(data.urls());
    if (gnome)
        return localPaths(gnomeUrls(data.data(kGnomeFiles)));
    return {};
}

cClipFiles::cClipFiles(QString title, QWidget* parent)
    : m_title(std::move(title))
    , m_parent(parent)
{
}

bool cClipFiles::GetClipboardFiles()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return GetClipboardFiles(clipboard ? clipboard->mimeData() : nullptr);
}

bool cClipFiles::GetClipboardFiles(const QMimeData* data)
{
    // Comes before the null check, so a failed read leaves no items from an earlier one.
    Clear();
    if (!data)
        return false;
    bool holdsFileList = false;
    const QStringList paths = ClipboardFilePaths(*data, &holdsFileList);
    for (const QString& path : paths)
        AddFile(path);
    // Tells whether a file list was there, not whether any item came of it: true with no items is
    // possible.
    return holdsFileList;
}

void cClipFiles::AddFile(const QString& path)
{
    if (path.isEmpty())
        return;
    cFileInfo item;
    // Only this path is left out; the caller's loop goes on, with one message for each failure.
    if (const std::optional<FileError> error = item.SetName(path)) {
        platform::messageBoxes().inform(m_parent, m_title,
                                        QStringLiteral("Error %1\n").arg(error->number) + error->description);
        return;
    }
    m_items.push_back(item);
}

} // namespace browser::clipboard
