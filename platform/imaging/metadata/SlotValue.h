#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

namespace platform::imaging {

/// The value of one comment slot as the file stores it.
///  - Text: ASCII tags, PNG text, GIF comments, DICOM elements.
///  - Integer: SHORT/LONG tags (component 0).
///  - Numbers: (S)RATIONAL tags as numerator, denominator, numerator, denominator...
///  - Bytes: BYTE/UNDEFINED tags, and SHORT/RATIONAL tags whose readers want their
///    little-endian bytes.
struct SlotValue
{
    enum class Kind
    {
        Empty,
        Text,
        Integer,
        Numbers,
        Bytes
    };
    Kind kind = Kind::Empty;
    QString text;
    qint64 integer = 0;
    QVector<qint64> numbers;
    QByteArray bytes;

    static SlotValue fromText(const QString& value);
    static SlotValue fromInteger(qint64 value);
    static SlotValue fromNumbers(QVector<qint64> value);
    static SlotValue fromBytes(QByteArray value);

    /// A slot's value from its text form (as toText() writes it): numbers and bytes are
    /// read back into the kind the slot holds now, or the kind its tag takes.
    static SlotValue fromSlotText(int slot, const QString& text, const SlotValue& current);
    static SlotValue fromSlotText(int slot, const QString& text) { return fromSlotText(slot, text, SlotValue()); }
    /// The bytes a text stands for in a slot stored as bytes: the text's Latin-1 form
    /// (what toText() gives for bytes); for the user comment (37) a text without the
    /// 8-byte character-code mark gets the ASCII mark in front.
    static QByteArray bytesFromSlotText(int slot, const QString& text);

    bool isEmpty() const { return kind == Kind::Empty; }
    /// Text for Text; decimal for Integer; "n/d n/d" for Numbers; the bytes as Latin-1 for Bytes.
    QString toText() const;
    bool operator==(const SlotValue&) const = default;
};

/// Text as a file stored it: UTF-8 where the bytes are valid UTF-8, else Windows-1252.
QString DecodeStoredText(const QByteArray& bytes);

} // namespace platform::imaging
