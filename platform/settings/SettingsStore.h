#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "platform/settings/AtomicWrite.h"
#include "platform/settings/IniText.h"

namespace platform {

/// The per-user settings store of one application key ("Lumora Explorer", "Trailbook").
///
/// Values are text, read by section and key, each read naming its default; keys are
/// case-sensitive and kept exactly as given. The store is one INI file in the user's
/// config folder ($XDG_CONFIG_HOME honoured). Every set() writes the file at once through
/// a temporary file and a rename, so a crash never leaves a half-written store. The file
/// (0600) and its folder (0700) are the user's alone. A missing,
/// unreadable or damaged file reads as empty: every get() then gives its default.
///
/// Obtain the process-wide store of an application with forApplication(); tests may
/// construct one on any file, and hand in the writer that puts the file on disk.
class SettingsStore
{
public:
    explicit SettingsStore(QString filePath, FileWriter writer = WriteConfigFileAtomically);

    /// The one store of this process for an application key.
    static SettingsStore& forApplication(const QString& applicationKey);
    /// Where the store of an application key lives.
    static QString filePathFor(const QString& applicationKey);

    QString get(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    bool getBool(const QString& section, const QString& key, bool defaultValue) const;
    int getInt(const QString& section, const QString& key, int defaultValue) const;
    bool contains(const QString& section, const QString& key) const;

    /// Stores a value and writes the file; false when the file could not be written
    /// (the value is still held for this run, and lastError() says why).
    bool set(const QString& section, const QString& key, const QString& value);
    bool setBool(const QString& section, const QString& key, bool value);
    bool setInt(const QString& section, const QString& key, int value);

    /// Removes a key (and its section when that becomes empty) and writes the file.
    bool remove(const QString& section, const QString& key);

    /// Holds back the file writes of set() and remove() until it goes out of scope, then
    /// writes once: for a window that saves dozens of keys at close.
    class [[nodiscard]] Batch
    {
    public:
        explicit Batch(SettingsStore& store)
            : m_store(store)
        {
            ++m_store.m_batchDepth;
        }
        ~Batch()
        {
            if (--m_store.m_batchDepth == 0 && m_store.m_dirty)
                m_store.write();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        SettingsStore& m_store;
    };
    Batch batch() { return Batch(*this); }

    /// Reads the file again, dropping what this object held.
    void reload();

    QString filePath() const { return m_filePath; }
    QString lastError() const { return m_lastError; }

    /// The text forms of truth values in the store.
    static QString boolText(bool value);
    /// Reads "True"/"False" (any letter case) and whole numbers (non-zero is true).
    static bool parseBool(const QString& text, bool defaultValue);

private:
    bool write();
    bool writeUnlessBatched();

    QString m_filePath;
    FileWriter m_writer;
    ini::Document m_document;
    QString m_lastError;
    int m_batchDepth = 0;
    bool m_dirty = false;
};

} // namespace platform
