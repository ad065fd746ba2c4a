// Values that must read back exactly as written, and files far larger than anyone writes by hand.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/component/ComponentRegistry.h"
#include "platform/settings/IniText.h"
#include "platform/settings/SettingsStore.h"

using platform::SettingsStore;
using platform::component::ComponentRegistry;

namespace {

// Every character QString::trimmed() drops, named for the failure message.
const std::pair<const char*, char16_t> kWhiteSpace[] = {
    {"blank", u' '},
    {"tab", u'\t'},
    {"line feed", u'\n'},
    {"vertical tab", u'\v'},
    {"form feed", u'\f'},
    {"carriage return", u'\r'},
    {"next line", u'\x0085'},
    {"no-break space", u'\x00A0'},
    {"ogham space mark", u'\x1680'},
    {"en quad", u'\x2000'},
    {"hair space", u'\x200A'},
    {"line separator", u'\x2028'},
    {"paragraph separator", u'\x2029'},
    {"narrow no-break space", u'\x202F'},
    {"medium mathematical space", u'\x205F'},
    {"ideographic space", u'\x3000'},
};

// The same character at the start, at the end, alone, doubled and inside a value.
QStringList placings(QChar c)
{
    const QString s(c);
    // Six values in all: index 1 has the character at the end and is used as a key as well, and
    // the last one has it on both sides of a letter.
    return {s + "value", "value" + s, s, s + s, "va" + s + "lue", s + "v" + s};
}

TEST(IniText, EveryKindOfWhiteSpaceReadsBackAsWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("store.ini");
    {
        // The inner scope ends the batch and the store before the file is read again, so the
        // values below come from the file and not from memory.
        SettingsStore store(path);
        auto batch = store.batch();
        for (const auto& [name, c] : kWhiteSpace) {
            const QStringList values = placings(QChar(c));
            for (int i = 0; i < values.size(); ++i)
                store.set("White", QString("%1 %2").arg(name).arg(i), values[i]);
            // If the end of a key were trimmed, the sixteen keys would all become "value" and only
            // one name would be left to read back.
            store.set("Keys", values[1], name); // as a key too
        }
    }
    const SettingsStore reread(path);
    for (const auto& [name, c] : kWhiteSpace) {
        const QStringList values = placings(QChar(c));
        // The fallback "missing" matches none of the values, so a lost key cannot pass for one
        // that was read.
        for (int i = 0; i < values.size(); ++i)
            EXPECT_EQ(reread.get("White", QString("%1 %2").arg(name).arg(i), "missing"), values[i]) << name << " " << i;
        EXPECT_EQ(reread.get("Keys", values[1], "missing"), name);
    }
}

TEST(IniText, AFileWrittenEarlierKeepsWhiteSpaceAtTheEndsOfItsValues)
{
    // Written before blanks other than ' ' were thought of: the characters stand bare.
    const QString text = QString::fromUtf16(u"[S]\nnbsp=\x00A0value\x00A0\r\nideographic =\x3000\x3000\n"
                                            u"  layout\t=\t plain \t\r\n");
    // The text mixes LF and CRLF line ends. The carriage return belongs to the line end and must
    // go, while the no-break space just before it belongs to the value and must stay.
    const platform::ini::Document document = platform::ini::Document::parse(text);
    ASSERT_NE(document.entry("S", "nbsp"), nullptr);
    EXPECT_EQ(document.entry("S", "nbsp")->value, QString::fromUtf16(u"\x00A0value\x00A0"));
    ASSERT_NE(document.entry("S", "ideographic"), nullptr);
    EXPECT_EQ(document.entry("S", "ideographic")->value, QString::fromUtf16(u"\x3000\x3000"));
    ASSERT_NE(document.entry("S", "layout"), nullptr);
    // Blanks and tabs around the key and the value are layout, so "  layout\t=\t plain \t" gives
    // the key "layout" and the value "plain".
    EXPECT_EQ(document.entry("S", "layout")->value, "plain");
}

TEST(IniText, FortyThousandKeysAndSectionsLoadWhole)
{
    QString keys = "[Big]\n";
    QString sections;
    for (int i = 0; i < 40000; ++i) {
        keys += QString("key%1=value %1\n").arg(i);
        // The file holds two backslashes after CLSID, the escaped form of one. "@" is the key's
        // default value, which value() returns when no name is given.
        sections += QString("[CLSID\\\\{%1}]\n@=server %1\n").arg(i);
    }
    // key7 already stands near the top with "value 7". Index 7 is among those checked below, so a
    // later line that replaced the first would be noticed.
    keys += "key7=a repeat loses to the first\n";
    QTemporaryDir dir;
    // Each QFile closes at the end of its turn, which puts the text on disk before the store and
    // the registry load it.
    for (const auto& [name, text] : {std::pair{"keys.ini", keys}, std::pair{"sections.ini", sections}}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    const SettingsStore store(dir.filePath("keys.ini"));
    const ComponentRegistry registry(dir.filePath("sections.ini"));
    for (int i : {0, 7, 19999, 39999}) {
        EXPECT_EQ(store.get("Big", QString("key%1").arg(i)), QString("value %1").arg(i));
        // Looked up as "clsid" although the file says "CLSID": the registry ignores case in key
        // names, while the settings store does not.
        EXPECT_EQ(registry.value(QString("clsid\\{%1}").arg(i)).value_or(""), QString("server %1").arg(i));
    }
    // The loop ends at 39999, so key40000 is the first one that must be absent.
    EXPECT_FALSE(store.contains("Big", "key40000"));
    EXPECT_EQ(registry.subkeys("CLSID").size(), 40000);
}

TEST(IniText, WritingKeepsTheFileOrder)
{
    platform::ini::Document document = platform::ini::Document::parse("[B]\nz=1\na=2\n[A]\nm=3\n");
    document.setValue("A", "b", "4");
    document.setValue("C", "k", "5");
    document.setValue("B", "z", "6");
    EXPECT_TRUE(document.removeKey("A", "m"));
    // z gets its new value in place and B stays first although it was changed last. In A, b
    // follows m and remains when m is removed; C did not exist and goes to the end. Sections are
    // parted by one blank line, even though the parsed text had none.
    EXPECT_EQ(document.serialize(), "[B]\nz=6\na=2\n\n[A]\nb=4\n\n[C]\nk=5\n");
}

} // namespace
