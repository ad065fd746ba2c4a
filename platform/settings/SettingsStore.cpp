#include "platform/settings/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <map>

#include "platform/settings/Logging.h"

namespace platform {

namespace {

// A store larger than this is not a settings file anyone wrote by hand or by us.
constexpr qint64 kMaxStoreBytes = 16 * 1024 * 1024;

QString readStoreText(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxStoreBytes) {
        qCDebug(lcSettings) << "reading" << path << "as empty:" << (file.isOpen() ? "too large" : file.errorString());
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

} // namespace

SettingsStore::SettingsStore(QString filePath)
    : m_filePath(std::move(filePath))
{
    reload();
}

SettingsStore& SettingsStore::forApplication(const QString& applicationKey)
{
    static std::map<QString, std::unique_ptr<SettingsStore>> stores;
    auto& store = stores[applicationKey];
    if (!store)
        store = std::make_unique<SettingsStore>(filePathFor(applicationKey));
    return *store;
}

QString SettingsStore::filePathFor(const QString& applicationKey)
{
    const QString configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(configHome).filePath(QStringLiteral("lumora/") + applicationKey + QStringLiteral(".ini"));
}

void SettingsStore::reload()
{
    m_sections = ini::parse(readStoreText(m_filePath));
}

const ini::Entry* SettingsStore::find(const QString& section, const QString& key) const
{
    for (const ini::Section& s : m_sections) {
        if (s.name != section)
            continue;
        for (const ini::Entry& e : s.entries)
            if (e.key == key)
                return &e;
    }
    return nullptr;
}

QString SettingsStore::get(const QString& section, const QString& key, const QString& defaultValue) const
{
    const ini::Entry* entry = find(section, key);
    return entry ? entry->value : defaultValue;
}

bool SettingsStore::contains(const QString& section, const QString& key) const
{
    return find(section, key) != nullptr;
}

bool SettingsStore::getBool(const QString& section, const QString& key, bool defaultValue) const
{
    const ini::Entry* entry = find(section, key);
    return entry ? parseBool(entry->value, defaultValue) : defaultValue;
}

int SettingsStore::getInt(const QString& section, const QString& key, int defaultValue) const
{
    const ini::Entry* entry = find(section, key);
    if (!entry)
        return defaultValue;
    bool ok = false;
    const int value = entry->value.trimmed().toInt(&ok);
    return ok ? value : defaultValue;
}

bool SettingsStore::set(const QString& section, const QString& key, const QString& value)
{
    ini::Section* target = nullptr;
    for (ini::Section& s : m_sections)
        if (s.name == section)
            target = &s;
    if (!target) {
        m_sections.push_back(ini::Section{section, {}});
        target = &m_sections.back();
    }
    bool found = false;
    for (ini::Entry& e : target->entries) {
        if (e.key == key) {
            e.value = value;
            found = true;
            break;
        }
    }
    if (!found)
        target->entries.push_back(ini::Entry{key, value});
    return writeUnlessBatched();
}

bool SettingsStore::setBool(const QString& section, const QString& key, bool value)
{
    return set(section, key, boolText(value));
}

bool SettingsStore::setInt(const QString& section, const QString& key, int value)
{
    return set(section, key, QString::number(value));
}

bool SettingsStore::remove(const QString& section, const QString& key)
{
    for (auto s = m_sections.begin(); s != m_sections.end(); ++s) {
        if (s->name != section)
            continue;
        std::erase_if(s->entries, [&](const ini::Entry& e) { return e.key == key; });
        if (s->entries.empty())
            m_sections.erase(s);
        return writeUnlessBatched();
    }
    return true;
}

bool SettingsStore::writeUnlessBatched()
{
    if (m_batchDepth > 0) {
        m_dirty = true;
        return true;
    }
    return write();
}

bool SettingsStore::write()
{
    m_dirty = false;
    const QFileInfo info(m_filePath);
    QSaveFile file(m_filePath);
    bool written = false;
    if (!QDir().mkpath(info.absolutePath()))
        m_lastError = QStringLiteral("Cannot create the folder %1").arg(info.absolutePath());
    else if (!file.open(QIODevice::WriteOnly) || file.write(ini::serialize(m_sections).toUtf8()) < 0 || !file.commit())
        m_lastError = file.errorString();
    else
        written = true;
    if (written)
        m_lastError.clear();
    else
        qCDebug(lcSettings) << "cannot write" << m_filePath << ":" << m_lastError;
    return written;
}

QString SettingsStore::boolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

bool SettingsStore::parseBool(const QString& text, bool defaultValue)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const int number = t.toInt(&ok);
    return ok ? number != 0 : defaultValue;
}

} // namespace platform
