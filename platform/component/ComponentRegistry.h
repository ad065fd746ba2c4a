#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "platform/settings/IniText.h"

namespace platform::component {

/// The per-user component registry: the class keys that self-registration writes, kept in
/// one INI file. A registry key path ("CLSID\{...}\InprocServer32") is an INI section, a
/// named value an entry of it and the key's default value the entry "@". Key paths and
/// value names compare without regard to letter case, as the registry's do; a key without
/// values is kept as an empty section.
///
/// Every change is written at once through a temporary file and a rename. A missing or
/// damaged file reads as an empty registry.
class ComponentRegistry
{
public:
    /// The registry of the current user.
    static QString defaultFilePath();
    explicit ComponentRegistry(QString filePath = defaultFilePath());

    bool keyExists(const QString& keyPath) const;
    /// A value of a key; name empty for the default value. Nothing when key or value is absent.
    std::optional<QString> value(const QString& keyPath, const QString& name = {}) const;
    /// The immediate subkey names of a key.
    QStringList subkeys(const QString& keyPath) const;

    /// Creates a key (and its parents' existence is implied by the path).
    bool createKey(const QString& keyPath);
    bool setValue(const QString& keyPath, const QString& name, const QString& value);
    /// Deletes a key with all its subkeys.
    bool deleteTree(const QString& keyPath);

    QString filePath() const { return m_filePath; }
    QString lastError() const { return m_lastError; }

    /// Holds back the file writes until it goes out of scope, then writes once.
    class [[nodiscard]] Batch
    {
    public:
        explicit Batch(ComponentRegistry& registry);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        bool ok() const { return m_registry.m_lastError.isEmpty(); }

    private:
        ComponentRegistry& m_registry;
    };

private:
    void reload();
    bool commit();

    QString m_filePath;
    ini::Document m_document{Qt::CaseInsensitive};
    QString m_lastError;
    int m_batchDepth = 0;
    bool m_dirty = false;
};

} // namespace platform::component
