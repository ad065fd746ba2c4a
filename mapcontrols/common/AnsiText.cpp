/*
 * Converts text between Unicode and single-byte Windows-1252, and upper-cases it in the byte form.
 * Both directions share one table for 0x80 to 0x9F; outside that range a byte and its code point
 * have the same value.
 */
#include "mapcontrols/common/AnsiText.h"

#include <QList>
#include <array>

namespace mapcontrols::ansi {

namespace {

// 0x80..0x9F; the five bytes 1252 leaves unassigned map to the C1 controls of the same value.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t unicodeOf(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : byte;
}

// Returns -1 when 1252 has no such character. The euro sign U+20AC is entry 0 and gives 0x80,
// while U+0080 itself is in no entry and gives -1.
int byteOf(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<int>(c);
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] == c)
            return 0x80 + i;
    return -1;
}

} // namespace

QByteArray FromUnicode(const QString& text, bool dropMarks)
{
    const QString composed = text.normalized(QString::NormalizationForm_C);
    QByteArray out;
    out.reserve(composed.size());
    // Walks whole code points, so a character stored as a surrogate pair becomes one "?" and not
    // two.
    for (const char32_t c : composed.toUcs4()) {
        if (dropMarks && QChar::category(c) == QChar::Mark_NonSpacing)
            continue;
        const int byte = byteOf(c);
        out.append(byte < 0 ? '?' : static_cast<char>(byte));
    }
    return out;
}

QString ToUnicode(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char b : bytes) {
        if (b == '\0')
            break;
        out.append(QChar(unicodeOf(static_cast<unsigned char>(b))));
    }
    return out;
}

char ToUpper(char c)
{
    const auto u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z')
        return static_cast<char>(u - 0x20);
    // 0xF7 is the division sign; subtracting 0x20 would turn it into the multiplication sign 0xD7.
    // 0xFF is left out too, as it would become 0xDF, the sharp s.
    if (u >= 0xE0 && u <= 0xFE && u != 0xF7)
        return static_cast<char>(u - 0x20);
    switch (u) {
    case 0x9A:
        return static_cast<char>(0x8A);
    case 0x9C:
        return static_cast<char>(0x8C);
    case 0x9E:
        return static_cast<char>(0x8E);
    case 0xFF:
        return static_cast<char>(0x9F);
    default:
        return c;
    }
}

QByteArray ToUpper(const QByteArray& bytes)
{
    QByteArray out = bytes;
    for (char& c : out)
        c = ToUpper(c);
    return out;
}

} // namespace mapcontrols::ansi
