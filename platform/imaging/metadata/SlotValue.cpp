/*
 * Turns slot values into text and back, so that an edited text can be stored in the form its slot
 * already uses. The small builders set kind together with its matching field and map empty content
 * to Kind::Empty. fromSlotText() chooses a form from the current value, falling back on the slot
 * number when there is none, and hands byte slots to bytesFromSlotText(). toText() is the
 * counterpart, and its output is also what fromSlotText() compares with to detect an unchanged
 * text.
 */
#include "platform/imaging/metadata/SlotValue.h"

#include <QStringList>

#include "platform/imaging/metadata/SlotNumbers.h"
#include "platform/text/StoredText.h"

namespace platform::imaging {

SlotValue SlotValue::fromText(const QString& value)
{
    SlotValue v;
    if (!value.isEmpty()) {
        v.kind = Kind::Text;
        v.text = value;
    }
    return v;
}

// Zero is a real value here: the kind becomes Integer, so isEmpty() is false, unlike an empty
// text, list or byte array.
SlotValue SlotValue::fromInteger(qint64 value)
{
    SlotValue v;
    v.kind = Kind::Integer;
    v.integer = value;
    return v;
}

SlotValue SlotValue::fromNumbers(QVector<qint64> value)
{
    SlotValue v;
    if (!value.isEmpty()) {
        v.kind = Kind::Numbers;
        v.numbers = std::move(value);
    }
    return v;
}

SlotValue SlotValue::fromBytes(QByteArray value)
{
    SlotValue v;
    if (!value.isEmpty()) {
        v.kind = Kind::Bytes;
        v.bytes = std::move(value);
    }
    return v;
}

namespace {

// Tags stored as bytes (versions, maker note, user comment, scene and source marks, GPS
// version and altitude reference).
bool takesBytes(int slot)
{
    return slot == 21 || slot == 158 || slot == 36 || slot == kUserCommentSlot || slot == 41 || slot == 46
        || (slot >= 163 && slot <= 174 && slot != 164 && slot != 165);
}

// A user comment starts with 8 bytes naming its character code.
bool hasCharacterCodeMark(const QByteArray& bytes)
{
    // The explicit length 8 keeps the zero bytes, at which a plain C string would end.
    static const QByteArray marks[] = {QByteArray("ASCII\0\0\0", 8), QByteArray("JIS\0\0\0\0\0", 8),
                                       QByteArray("UNICODE\0", 8), QByteArray(8, '\0')};
    for (const QByteArray& mark : marks)
        if (bytes.startsWith(mark))
            return true;
    return false;
}

// Reads "1/60 5" as 1, 60, 5, 1: a part without a slash gets denominator 1. One unreadable part
// turns the whole text into a Text value, so no half-read list results.
SlotValue numbersFromText(const QString& text)
{
    QVector<qint64> numbers;
    for (const QString& part : text.split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype slash = part.indexOf(u'/');
        bool okN = false, okD = false;
        const qint64 n = part.left(slash).toLongLong(&okN);
        const qint64 d = slash < 0 ? 1 : part.mid(slash + 1).toLongLong(&okD);
        if (!okN || (slash >= 0 && !okD))
            return SlotValue::fromText(text);
        numbers << n << d;
    }
    return SlotValue::fromNumbers(numbers);
}

} // namespace

SlotValue SlotValue::fromSlotText(int slot, const QString& text, const SlotValue& current)
{
    if (text.isEmpty())
        return {};
    // An unchanged text gives back the stored value itself, with its exact kind and contents,
    // instead of a reparsed one.
    if (current.kind != Kind::Empty && current.toText() == text)
        return current;
    switch (current.kind) {
    case Kind::Integer: {
        bool ok = false;
        const qint64 value = text.trimmed().toLongLong(&ok);
        return ok ? fromInteger(value) : fromText(text);
    }
    case Kind::Numbers:
        return numbersFromText(text);
    case Kind::Bytes:
        return fromBytes(bytesFromSlotText(slot, text));
    default:
        break;
    }
    // With no current value to copy the kind from, the slot number decides between bytes and text.
    if (current.kind == Kind::Empty && takesBytes(slot))
        return fromBytes(bytesFromSlotText(slot, text));
    return fromText(text);
}

QByteArray SlotValue::bytesFromSlotText(int slot, const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    if (slot != kUserCommentSlot || hasCharacterCodeMark(bytes))
        return bytes;
    // "Hi" becomes 10 bytes: the 8-byte mark and two letters.
    return QByteArray("ASCII\0\0\0", 8) + text.toUtf8();
}

QString SlotValue::toText() const
{
    switch (kind) {
    case Kind::Empty:
        return {};
    case Kind::Text:
        return text;
    case Kind::Integer:
        return QString::number(integer);
    case Kind::Numbers: {
        QStringList parts;
        for (int i = 0; i + 1 < numbers.size(); i += 2)
            parts << QStringLiteral("%1/%2").arg(numbers[i]).arg(numbers[i + 1]);
        // A last number without a partner is written alone, so 1, 60, 5 gives "1/60 5".
        if (numbers.size() % 2)
            parts << QString::number(numbers.back());
        return parts.join(u' ');
    }
    case Kind::Bytes:
        return QString::fromLatin1(bytes);
    }
    return {};
}

QString DecodeStoredText(const QByteArray& bytes)
{
    return platform::DecodeStoredText(bytes);
}

} // namespace platform::imaging
