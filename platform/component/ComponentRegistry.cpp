/*
 * Keeps a tree of registry keys as sections of an INI document in memory and writes the document
 * back to its file after changes. The file is read once, at construction; lookups are then
 * answered from memory. Each change normalizes the key path, edits the document, marks it dirty
 * and calls commit(), which writes unless a Batch is open. The destructor of the outermost Batch
 * makes the commit that was held back.
 */
#include "platform/component/ComponentRegistry.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStandardPaths>
#include <algorithm>

#include "platform/settings/AtomicWrite.h"

#include "platform/component/Logging.h"

namespace platform::component {

namespace {

const QString kDefaultValueName = QStringLiteral("@");

// Gives each key one spelling before it is compared or stored: "CLSID/{A}/" becomes "CLSID\{A}". A
// path of separators alone becomes empty, which the changing methods refuse.
QString normalizedPath(const QString& keyPath)
{
    QString path = keyPath;
    path.replace(QLatin1Char('/'), QLatin1Char('\\'));
    while (path.endsWith(QLatin1Char('\\')))
        path.chop(1);
    return path;
}

bool sameKey(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The character after the prefix must be a separator: for key "Foo", "Foo\Bar" is below it but
// "FooBar" is not.
bool isSelfOrBelow(const QString& candidate, const QString& key)
{
    return sameKey(candidate, key)
        || (candidate.size() > key.size() && candidate.at(key.size()) == QLatin1Char('\\')
            && sameKey(candidate.left(key.size()), key));
}

QString entryName(const QString& valueName)
{
    return valueName.isEmpty() ? kDefaultValueName : valueName;
}

} // namespace

QString ComponentRegistry::defaultFilePath()
{
    const QString configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(configHome).filePath(QStringLiteral("lumora/components.ini"));
}

ComponentRegistry::ComponentRegistry(QString filePath)
    : m_filePath(std::move(filePath))
{
    reload();
}

void ComponentRegistry::reload()
{
    QFile file(m_filePath);
    QString text;
    if (file.open(QIODevice::ReadOnly))
        text = QString::fromUtf8(file.readAll());
    else if (file.exists())
        qCDebug(lcComponent) << "reading the registry" << m_filePath << "as empty:" << file.errorString();
    m_document = ini::Document::parse(text, Qt::CaseInsensitive);
}

bool ComponentRegistry::keyExists(const QString& keyPath) const
{
    const QString path = normalizedPath(keyPath);
    if (m_document.section(path))
        return true;
    // A parent needs no section of its own: "CLSID\{A}\InprocServer32" alone makes "CLSID\{A}" and
    // "CLSID" exist.
    const auto& sections = m_document.sections();
    return std::any_of(sections.begin(), sections.end(),
                       [&](const ini::Section& s) { return isSelfOrBelow(s.name, path); });
}

std::optional<QString> ComponentRegistry::value(const QString& keyPath, const QString& name) const
{
    const ini::Entry* entry = m_document.entry(normalizedPath(keyPath), entryName(name));
    return entry ? std::optional<QString>(entry->value) : std::nullopt;
}

QStringList ComponentRegistry::subkeys(const QString& keyPath) const
{
    const QString path = normalizedPath(keyPath);
    QStringList names;
    QSet<QString> seen; // case-folded
    for (const ini::Section& s : m_document.sections()) {
        if (!isSelfOrBelow(s.name, path) || sameKey(s.name, path))
            continue;
        // For path "CLSID", the section "CLSID\{A}\InprocServer32" leaves "{A}\InprocServer32",
        // whose first part "{A}" is the child.
        const QString child = s.name.mid(path.size() + 1).section(QLatin1Char('\\'), 0, 0);
        // The set grows only for a child not met before in any letter case, so each name is listed
        // once, in its first spelling and in section order.
        const qsizetype before = seen.size();
        seen.insert(child.toCaseFolded());
        if (seen.size() != before)
            names << child;
    }
    return names;
}

bool ComponentRegistry::createKey(const QString& keyPath)
{
    const QString path = normalizedPath(keyPath);
    if (path.isEmpty())
        return false;
    // addSection() stands left of the || so that it runs even when earlier changes are still
    // waiting to be written.
    m_dirty = m_document.addSection(path) || m_dirty;
    return commit();
}

bool ComponentRegistry::setValue(const QString& keyPath, const QString& name, const QString& value)
{
    const QString path = normalizedPath(keyPath);
    if (path.isEmpty())
        return false;
    m_document.setValue(path, entryName(name), value);
    m_dirty = true;
    return commit();
}

bool ComponentRegistry::deleteTree(const QString& keyPath)
{
    const QString path = normalizedPath(keyPath);
    if (path.isEmpty())
        return false;
    m_dirty = m_document.removeSections([&](const ini::Section& s) { return isSelfOrBelow(s.name, path); }) || m_dirty;
    return commit();
}

bool ComponentRegistry::commit()
{
    // Inside a batch, or with nothing to write, the result tells whether an earlier write error
    // still stands.
    if (m_batchDepth > 0 || !m_dirty)
        return m_lastError.isEmpty();
    m_dirty = false;
    QString error;
    // The whole document is written each time, so a successful write also carries changes whose
    // own write failed before.
    if (!WriteConfigFileAtomically(m_filePath, m_document.serialize().toUtf8(), &error)) {
        m_lastError = error;
        qCDebug(lcComponent) << m_lastError;
        return false;
    }
    m_lastError.clear();
    return true;
}

ComponentRegistry::Batch::Batch(ComponentRegistry& registry)
    : m_registry(registry)
{
    ++m_registry.m_batchDepth;
}

ComponentRegistry::Batch::~Batch()
{
    // Batches may nest; only the one that brings the depth back to 0 writes. The result is dropped
    // here, so callers learn of a failure from lastError().
    if (--m_registry.m_batchDepth == 0)
        m_registry.commit();
}

} // namespace platform::component
