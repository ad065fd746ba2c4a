/*
 * Holds a settings file as an in-memory INI document. Reads are answered from the document alone;
 * a change goes into the document first, and then the whole of it is serialized and given to the
 * writer, unless an open batch puts that off. The file is read at construction and by reload(), so
 * edits made on disk in between are not seen.
 */
#include "platform/settings/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <map>

#include "platform/settings/Logging.h"
#include "platform/settings/PrivateFolders.h"

namespace platform {

namespace {

// A store larger than this is not a settings file anyone wrote by hand or by us.
constexpr qint64 kMaxStoreBytes = 16 * 1024 * 1024;

// A missing file gives empty text without a log entry, as on a first start; one that cannot be
// opened or is too large is logged.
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

SettingsStore::SettingsStore(QString filePath, FileWriter writer)
    : m_filePath(std::move(filePath))
    , m_writer(std::move(writer))
{
    reload();
}

SettingsStore& SettingsStore::forApplication(const QString& applicationKey)
{
    static std::map<QString, std::unique_ptr<SettingsStore>> stores;
    // A key asked for the first time gets a null pointer here, which is the sign to build its
    // store. Each store sits behind its own pointer for the rest of the process, so references
    // handed out stay valid as the map grows.
    auto& store = stores[applicationKey];
    if (!store) {
        const QString path = filePathFor(applicationKey);
        // A store an earlier version left readable by all is the user's alone from now on.
        if (QFileInfo::exists(path)) {
            // Needed only for a file already there, since the default writer sets the modes of a
            // new one. A failure is logged and the store is used all the same.
            const QString configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
            if (!EnsurePrivateFolder(QFileInfo(path).absolutePath(), configHome) || !MakeFilePrivate(path))
                qCDebug(lcSettings) << "cannot make the store private:" << path;
        }
        store = std::make_unique<SettingsStore>(path);
    }
    return *store;
}

QString SettingsStore::filePathFor(const QString& applicationKey)
{
    const QString configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(configHome).filePath(QStringLiteral("lumora/") + applicationKey + QStringLiteral(".ini"));
}

void SettingsStore::reload()
{
    m_document = ini::Document::parse(readStoreText(m_filePath));
}

QString SettingsStore::get(const QString& section, const QString& key, const QString& defaultValue) const
{
    const ini::Entry* entry = m_document.entry(section, key);
    // A key that is present with an empty value gives that empty text, not the default.
    return entry ? entry->value : defaultValue;
}

bool SettingsStore::contains(const QString& section, const QString& key) const
{
    return m_document.entry(section, key) != nullptr;
}

bool SettingsStore::getBool(const QString& section, const QString& key, bool defaultValue) const
{
    const ini::Entry* entry = m_document.entry(section, key);
    return entry ? parseBool(entry->value, defaultValue) : defaultValue;
}

int SettingsStore::getInt(const QString& section, const QString& key, int defaultValue) const
{
    const ini::Entry* entry = m_document.entry(section, key);
    if (!entry)
        return defaultValue;
    bool ok = false;
    // Decimal only, with white space around it allowed: " 42 " gives 42, while "4x", "0x10" or a
    // number beyond the range of int gives the default.
    const int value = entry->value.trimmed().toInt(&ok);
    return ok ? value : defaultValue;
}

bool SettingsStore::set(const QString& section, const QString& key, const QString& value)
{
    m_document.setValue(section, key, value);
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
    // A key that was not there counts as success and causes no write.
    return !m_document.removeKey(section, key) || writeUnlessBatched();
}

bool SettingsStore::writeUnlessBatched()
{
    if (m_batchDepth > 0) {
        // Leaves the write to the end of the outermost batch. The true returned here means only
        // that the change is held in memory; how the later write went shows in lastError().
        m_dirty = true;
        return true;
    }
    return write();
}

bool SettingsStore::write()
{
    // Cleared before the attempt, so a failed write is not repeated by itself; the values stay in
    // the document and go out with the next change.
    m_dirty = false;
    QString error;
    if (!m_writer(m_filePath, m_document.serialize().toUtf8(), &error)) {
        m_lastError = error;
        qCDebug(lcSettings) << "cannot write" << m_filePath << ":" << m_lastError;
        return false;
    }
    m_lastError.clear();
    return true;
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
    // Other text is tried as a number: "2" and "-1" are true, "0" is false, and "yes" gives the
    // default.
    bool ok = false;
    const int number = t.toInt(&ok);
    return ok ? number != 0 : defaultValue;
}

} // namespace platform
