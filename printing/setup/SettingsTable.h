#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "platform/settings/SettingsStore.h"
#include "printing/setup/SetupControls.h"

namespace printing {

/// An ordered table of settings keys, each bound to one control value of C. Loading reads
/// the keys one at a time in table order and applies each at once (choosing an option
/// there runs its click handling, so the order is part of the contract); saving writes
/// them in the same order. A stored value that cannot be used reads as the key's default.
template <class C> class SettingsTable
{
public:
    using Getter = std::function<QString(const C&)>;
    using Setter = std::function<void(C&, const QString&)>;

    void load(C& controls, const platform::SettingsStore& store, const QString& section) const
    {
        for (const Key& key : m_keys)
            key.set(controls, store.get(section, key.name, key.defaultText));
    }

    void save(const C& controls, platform::SettingsStore& store, const QString& section) const
    {
        const auto batch = store.batch();
        for (const Key& key : m_keys)
            store.set(section, key.name, key.get(controls));
    }

    QStringList keys() const
    {
        QStringList names;
        for (const Key& key : m_keys)
            names << key.name;
        return names;
    }

    void text(const QString& name, const QString& def, QString C::*member)
    {
        add(
            name, def, [member](const C& c) { return c.*member; }, [member](C& c, const QString& v) { c.*member = v; });
    }

    void boxText(const QString& name, EditableChoice C::*member)
    {
        add(
            name, QString(), [member](const C& c) { return (c.*member).text; },
            [member](C& c, const QString& v) { (c.*member).text = v; });
    }

    /// A check box state, 0 to 2.
    void state(const QString& name, int def, int C::*member)
    {
        add(
            name, QString::number(def), [member](const C& c) { return QString::number(c.*member); },
            [member, def](C& c, const QString& v) { c.*member = readWhole(v, 0, 2, def); });
    }

    /// A pick-only list's position, -1 (none) to count - 1.
    void position(const QString& name, int def, int count, int C::*member)
    {
        add(
            name, QString::number(def), [member](const C& c) { return QString::number(c.*member); },
            [member, def, count](C& c, const QString& v) { c.*member = readWhole(v, -1, count - 1, def); });
    }

    /// An editable list's chosen position.
    void boxPosition(const QString& name, int def, EditableChoice C::*member)
    {
        add(
            name, QString::number(def), [member](const C& c) { return QString::number((c.*member).index); },
            [member, def](C& c, const QString& v) {
                EditableChoice& box = c.*member;
                box.choose(readWhole(v, -1, int(box.entries.size()) - 1, def));
            });
    }

    void flag(const QString& name, bool def, bool C::*member)
    {
        add(
            name, truthText(def), [member](const C& c) { return truthText(c.*member); },
            [member, def](C& c, const QString& v) { c.*member = platform::SettingsStore::parseBool(v, def); });
    }

    /// Option index of a group; choosing it runs the group's click handling through set.
    void option(const QString& name, const QString& def, OptionGroup C::*group, int index,
                void (C::*click)(int, bool) = nullptr)
    {
        const bool fallback = platform::SettingsStore::parseBool(def, false);
        add(
            name, def, [group, index](const C& c) { return truthText((c.*group).value(index)); },
            [group, index, click, fallback](C& c, const QString& v) {
                const bool on = platform::SettingsStore::parseBool(v, fallback);
                if (click)
                    (c.*click)(index, on);
                else
                    (c.*group).setValue(index, on);
            });
    }

    /// History entry p of a box: written as the entry's text (empty past the end); read
    /// back by inserting a non-empty text at p.
    void history(const QString& name, int p, EditableChoice C::*member)
    {
        add(
            name, QString(), [member, p](const C& c) { return (c.*member).entries.value(p); },
            [member, p](C& c, const QString& v) {
                if (!v.isEmpty())
                    (c.*member).insertHistory(p, v);
            });
    }

    static QString truthText(bool value) { return platform::SettingsStore::boolText(value); }

private:
    struct Key
    {
        QString name;
        QString defaultText;
        Getter get;
        Setter set;
    };

    void add(const QString& name, const QString& def, Getter get, Setter set)
    {
        m_keys.push_back({name, def, std::move(get), std::move(set)});
    }

    /// The whole text as a 16-bit number inside the range, else the default.
    static int readWhole(const QString& text, int low, int high, int def)
    {
        bool ok = false;
        const int value = text.trimmed().toShort(&ok);
        return ok && value >= low && value <= high ? value : def;
    }

    std::vector<Key> m_keys;
};

} // namespace printing
