#include "platform/component/ComponentRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "platform/component/Logging.h"

namespace platform::component {

namespace {

const QString kDefaultValueName = QStringLiteral("@");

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
    m_sections.clear();
    if (file.open(QIODevice::ReadOnly))
        m_sections = ini::parse(QString::fromUtf8(file.readAll()));
    else if (file.exists())
        qCDebug(lcComponent) << "reading the registry" << m_filePath << "as empty:" << file.errorString();
}

const ini::Section* ComponentRegistry::section(const QString& keyPath) const
{
    const QString path = normalizedPath(keyPath);
    for (const ini::Section& s : m_sections)
        if (sameKey(s.name, path))
            return &s;
    return nullptr;
}

ini::Section* ComponentRegistry::section(const QString& keyPath)
{
    return const_cast<ini::Section*>(std::as_const(*this).section(keyPath));
}

bool ComponentRegistry::keyExists(const QString& keyPath) const
{
    const QString path = normalizedPath(keyPath);
    for (const ini::Section& s : m_sections)
        if (isSelfOrBelow(s.name, path))
            return true;
    return false;
}

std::optional<QString> ComponentRegistry::value(const QString& keyPath, const QString& name) const
{
    const ini::Section* s = section(keyPath);
    if (!s)
        return std::nullopt;
    for (const ini::Entry& e : s->entries)
        if (sameKey(e.key, entryName(name)))
            return e.value;
    return std::nullopt;
}

QStringList ComponentRegistry::subkeys(const QString& keyPath) const
{
    const QString path = normalizedPath(keyPath);
    QStringList names;
    for (const ini::Section& s : m_sections) {
        if (!isSelfOrBelow(s.name, path) || sameKey(s.name, path))
            continue;
        const QString child = s.name.mid(path.size() + 1).section(QLatin1Char('\\'), 0, 0);
        if (!names.contains(child, Qt::CaseInsensitive))
            names << child;
    }
    return names;
}

bool ComponentRegistry::createKey(const QString& keyPath)
{
    const QString path = normalizedPath(keyPath);
    if (path.isEmpty())
        return false;
    if (!section(path)) {
        m_sections.push_back(ini::Section{path, {}});
        m_dirty = true;
    }
    return commit();
}

bool ComponentRegistry::setValue(const QString& keyPath, const QString& name, const QString& value)
{
    const QString path = normalizedPath(keyPath);
    if (path.isEmpty())
        return false;
    ini::Section* s = section(path);
    if (!s) {
        m_sections.push_back(ini::Section{path, {}});
        s = &m_sections.back();
    }
    bool found = false;
    for (ini::Entry& e : s->entries) {
        if (sameKey(e.key, entryName(name))) {
            e.value = value;
            found = true;
        }
    }
    if (!found)
        s->entries.push_back(ini::Entry{entryName(name), value});
    m_dirty = true;
    return commit();
}

bool ComponentRegistry::deleteTree(const QString& keyPath)
{
    const QString path = normalizedPath(keyPath);
    if (path.isEmpty())
        return false;
    const auto before = m_sections.size();
    std::erase_if(m_sections, [&](const ini::Section& s) { return isSelfOrBelow(s.name, path); });
    m_dirty = m_dirty || m_sections.size() != before;
    return commit();
}

bool ComponentRegistry::commit()
{
    if (m_batchDepth > 0 || !m_dirty)
        return m_lastError.isEmpty();
    m_dirty = false;
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly) || file.write(ini::serialize(m_sections).toUtf8()) < 0 || !file.commit()) {
        m_lastError = QStringLiteral("cannot write %1: %2").arg(m_filePath, file.errorString());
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
    if (--m_registry.m_batchDepth == 0)
        m_registry.commit();
}

} // namespace platform::component
