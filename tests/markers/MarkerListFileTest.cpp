// The marker list file against golden bytes, across locales, and on damaged input.
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

#include "markers/MarkerListFile.h"
#include "markers/MarkerNumbers.h"
#include "support/CommaLocale.h"
#include "support/PeakMemory.h"

namespace {

// The values are given by position and must follow the field order of MarkerRecord. Many tests
// below count bytes in the encoded form of this record, so changing a value here shifts their
// offsets.
markers::MarkerRecord firstMarker()
{
    return {QStringLiteral("Mark0"), 40.44162, -80.01096, 0, {}, 1, 255, QStringLiteral("redstar"), true, 0};
}

// Opened without text mode, so CR LF reaches the comparison unchanged. If the file cannot be
// opened the result is empty, and the comparison in the caller fails as well.
QByteArray golden(const char* name)
{
    QFile file(QStringLiteral(LUMORA_TEST_DATA_DIR "/trailbook/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Names with commas, tiny and negative numbers, all field widths at their ends.
std::vector<markers::MarkerRecord> mixedRecords(int count)
{
    std::vector<markers::MarkerRecord> records;
    for (int i = 0; i < count; ++i) {
        // Latitudes differ only in the seventh decimal and longitudes start at one millionth, so a
        // writer that rounds or turns to exponents is caught. Record 0 has altitude -65 and colour
        // 0xFFFFFF.
        records.push_back({QStringLiteral("Peak, no. %1 ü").arg(i), 40.44162 + i * 1e-7, -0.000001 * (i + 1), -65 + i,
                           QStringLiteral("comment, with comma"), qint16(i % 6), 0xFFFFFF - i, QStringLiteral("blupin"),
                           i % 2 == 0, qint16(i)});
    }
    return records;
}

} // namespace

TEST(MarkerListFile, FirstMarkerIsTheGoldenSixtySevenBytes)
{
    // A record is ten lines, each ended by CR LF: 9 + 10 + 11 + 3 + 4 + 3 + 5 + 11 + 8 + 3 = 67
    // bytes. Texts stand in double quotes and the flag between number signs.
    EXPECT_EQ(markers::markerfile::Encode({firstMarker()}), golden("first-marker.txt"));
}

TEST(MarkerListFile, SavedFileHasExactlyTheGoldenBytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Pittsburgh.txt"));
    ASSERT_TRUE(markers::markerfile::Save(path, {firstMarker()}));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Read back raw, so a translation of line ends during saving would show.
    EXPECT_EQ(file.readAll(), golden("first-marker.txt"));
}

TEST(MarkerListFile, CommaLocaleWritesAndReadsTheSameBytes)
{
    const std::vector<markers::MarkerRecord> records = mixedRecords(200);
    // Encoded before the locale changes, to have something to compare with.
    const QByteArray plain = markers::markerfile::Encode(records);
    CommaLocale comma;
    // Without a locale that really uses a decimal comma the rest would prove nothing.
    ASSERT_TRUE(comma.active());
    // A number written with a decimal comma would be read back as two items, because an unquoted
    // comma separates items.
    EXPECT_EQ(markers::markerfile::Encode(records), plain);
    const markers::MarkerListRead read = markers::markerfile::Decode(plain);
    EXPECT_EQ(read.end, markers::MarkerListEnd::Complete);
    EXPECT_EQ(read.records, records);
    EXPECT_EQ(markers::markerfile::Encode(read.records), plain);
}

TEST(MarkerListFile, DoublesAreShortestDecimalWithAPeriod)
{
    // The shortest text that reads back to the same double: 0.1 + 0.2 needs all 17 digits, while
    // 180 gets no decimals at all. Small values are written out without an exponent, and negative
    // zero loses its sign.
    const std::pair<double, const char*> cases[] = {{40.44162, "40.44162"},
                                                    {-80.01096, "-80.01096"},
                                                    {0.000001, "0.000001"},
                                                    {1e-7, "0.0000001"},
                                                    {-0.0, "0"},
                                                    {180, "180"},
                                                    {0.1 + 0.2, "0.30000000000000004"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(markers::numbers::FileDouble(value), QByteArray(text)) << text;
}

// Numbers read back exactly as the general decimal conversion reads them, also those the
// short path takes (15 digits, no exponent) and those just past it.
TEST(MarkerListFile, NumbersReadAsTheDecimalConversionReadsThem)
{
    // Chosen around the limits of the conversion. 9007199254740993 is 2^53 + 1, which a double
    // cannot hold, so it must round just as the general conversion does. D is accepted as an
    // exponent letter beside E.
    QStringList texts{"0",
                      "-0",
                      "+7",
                      " 255 ",
                      "5.",
                      ".5",
                      "-0.000",
                      "40.44162",
                      "-80.01096",
                      "0.30000000000000004",
                      "123456789012345",
                      "1234567890123456",
                      "9007199254740993",
                      "0.1234567890123456789012",
                      "1.5E3",
                      "2D-2",
                      "-1e308",
                      "0.0000000000000000000001",
                      "0.00000000000000000000001"};
    quint32 seed = 12345;
    // A fixed seed and unsigned arithmetic that wraps at 32 bits give the same 20000 texts on
    // every run, so a failure can be repeated.
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (int i = 0; i < 20000; ++i) {
        const int decimals = int(next() % 9);
        // Widened to signed 64 bits before the subtraction, which would otherwise wrap for values
        // below 200000.
        QString text = QString::number(qint64(next() % 400000) - 200000);
        if (decimals > 0)
            text += QLatin1Char('.') + QString::number(next() % 1000000000u).rightJustified(9, '0').left(decimals);
        texts << text;
    }
    for (const QString& text : texts) {
        bool ok = false;
        const double expected = text.trimmed().replace(QLatin1Char('D'), QLatin1Char('E')).toLatin1().toDouble(&ok);
        ASSERT_TRUE(ok) << text.toStdString();
        const std::optional<double> read = markers::numbers::ParseFileNumber(text);
        ASSERT_TRUE(read.has_value()) << text.toStdString();
        EXPECT_EQ(*read, expected) << text.toStdString();
        // Negative zero equals zero in the comparison above, so the sign of texts such as -0.000
        // needs a check of its own.
        EXPECT_EQ(std::signbit(*read), std::signbit(expected)) << text.toStdString();
    }
}

TEST(MarkerListFile, QuotesAndLineBreaksInTextsCannotBreakTheFile)
{
    markers::MarkerRecord m = firstMarker();
    m.Name = QStringLiteral("The \"Big\" Rock");
    m.Comment = QStringLiteral("line one\r\nline two");
    // A second, plain record follows, since a stray quote or line break in the first would shift
    // the items of everything after it.
    const markers::MarkerListRead read = markers::markerfile::Decode(markers::markerfile::Encode({m, firstMarker()}));
    ASSERT_EQ(read.end, markers::MarkerListEnd::Complete);
    ASSERT_EQ(read.records.size(), 2u);
    EXPECT_EQ(read.records[0].Name, QStringLiteral("The 'Big' Rock"));
    // CR and LF are replaced one by one, so the pair leaves two blanks.
    EXPECT_EQ(read.records[0].Comment, QStringLiteral("line one  line two"));
    EXPECT_EQ(read.records[1], firstMarker());
}

TEST(MarkerListFile, ReadsItemsAsTheFormatsReaderDoes)
{
    // Unquoted numbers split at commas, a quoted text keeps its comma, blanks before
    // items and text after a closing quote are skipped, exponents and a missing leading
    // digit are read, fractions in whole-number fields round half to even.
    const QByteArray text = "  \"A, b\" trailing\r\n.5\r\n-8.5E1\r\n2.5\r\n\r\n3,255\r\n\"x\"\r\n#false#\r\n7\r\n"
                            "\"C\"\n1\n2\n3\n\"\"\n0\n0\n\"\"\n#TRUE#\n0\n";
    const markers::MarkerListRead read = markers::markerfile::Decode(text);
    ASSERT_EQ(read.end, markers::MarkerListEnd::Complete);
    ASSERT_EQ(read.records.size(), 2u);
    const markers::MarkerRecord& a = read.records[0];
    EXPECT_EQ(a.Name, QStringLiteral("A, b"));
    EXPECT_EQ(a.Latitude, 0.5);
    EXPECT_EQ(a.Longitude, -85.0);
    EXPECT_EQ(a.Altitude, 2);
    EXPECT_EQ(a.Comment, QString());
    EXPECT_EQ(a.Shape, 3);
    EXPECT_EQ(a.Colour, 255);
    EXPECT_FALSE(a.Visible);
    EXPECT_EQ(read.records[1].Name, QStringLiteral("C"));
}

TEST(MarkerListFile, DamagedFilesKeepTheCompleteRecordsBeforeTheDamage)
{
    const QByteArray one = markers::markerfile::Encode({firstMarker()});
    QByteArray badNumber = one + one;
    // The name line with its CR LF takes 9 bytes. The replacement is as long as 40.44162, so only
    // the value changes and the lines stay in step.
    badNumber.replace(one.size() + 9, 8, "fortyish"); // latitude line of the second record
    struct Case
    {
        const char* name;
        QByteArray bytes;
        size_t records;
        markers::MarkerListEnd end;
    };
    // Reading stops at the first damage: in the third case the intact record after the bad one is
    // not returned. The first 30 bytes of a record are its name, latitude and longitude lines, so
    // that cut falls between items, while the next one falls inside a text. 40000 exceeds the
    // 32767 a signed 16-bit field can hold. Blank lines after the last record do not begin a new
    // one.
    const Case cases[] = {
        {"cut mid-record", one + one + one.left(30), 2, markers::MarkerListEnd::CutShort},
        {"cut inside a quote", one + "\"Mar", 1, markers::MarkerListEnd::CutShort},
        {"text in a number line", badNumber + one, 1, markers::MarkerListEnd::BadValue},
        {"16-bit field overflow", QByteArray(one).replace("\r\n1\r\n255", "\r\n40000\r\n255"), 0,
         markers::MarkerListEnd::BadValue},
        {"LF line ends", QByteArray(one + one).replace("\r\n", "\n"), 2, markers::MarkerListEnd::Complete},
        {"CR line ends", QByteArray(one + one).replace("\r\n", "\r"), 2, markers::MarkerListEnd::Complete},
        {"trailing blank lines", one + "\r\n\r\n", 1, markers::MarkerListEnd::Complete},
        {"empty file", QByteArray(), 0, markers::MarkerListEnd::Complete},
    };
    for (const Case& c : cases) {
        const markers::MarkerListRead read = markers::markerfile::Decode(c.bytes);
        EXPECT_EQ(read.records.size(), c.records) << c.name;
        EXPECT_EQ(read.end, c.end) << c.name;
        // The expected records are all copies of the same marker, so what precedes the damage must
        // be not only counted but unchanged.
        for (const markers::MarkerRecord& m : read.records)
            EXPECT_EQ(m, firstMarker()) << c.name;
    }
}

TEST(MarkerListFile, BinaryAndHugeFilesEndWithoutHarm)
{
    QByteArray binary(4096, '\0');
    // 7919 is odd, so each run of 256 bytes contains every byte value once, including quotes, line
    // ends and zeros.
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = char((i * 7919) & 0xFF);
    EXPECT_EQ(markers::markerfile::Decode(binary).records.size(), 0u);

    // 50 MB: a valid first record followed by one endless name.
    QByteArray huge = markers::markerfile::Encode({firstMarker()}) + '"' + QByteArray(50 * 1024 * 1024, 'x');
    // The closing quote never comes, so the name runs to the end of the data. The record before it
    // has to survive.
    const markers::MarkerListRead read = markers::markerfile::Decode(huge);
    EXPECT_EQ(read.records.size(), 1u);
    EXPECT_EQ(read.end, markers::MarkerListEnd::CutShort);
}

TEST(MarkerListFile, ReadsAtMostTheMostAListHolds)
{
    const QByteArray one = markers::markerfile::Encode({firstMarker()});
    const markers::MarkerListRead read = markers::markerfile::Decode(one.repeated(markers::kMaxMarkers + 3));
    // The first kMaxMarkers records are kept and the surplus is reported through the end value. A
    // list of exactly that length still counts as complete, as the last check shows.
    EXPECT_EQ(read.records.size(), size_t(markers::kMaxMarkers));
    EXPECT_EQ(read.end, markers::MarkerListEnd::TooMany);
    EXPECT_EQ(markers::markerfile::Decode(one.repeated(markers::kMaxMarkers)).end, markers::MarkerListEnd::Complete);
}

TEST(MarkerListFile, WindowsCodePageFilesLoad)
{
    // Byte E9 followed by a quote is not valid UTF-8, so the whole text is read as Windows-1252.
    // Byte 80 tells that code page from Latin-1, where it is a control character and not the euro
    // sign.
    const markers::MarkerListRead read
        = markers::markerfile::Decode(QByteArray("\"Caf\xE9\"\r\n1\r\n2\r\n0\r\n\"\x80\"\r\n1\r\n255\r\n"
                                                 "\"redstar\"\r\n#TRUE#\r\n0\r\n"));
    ASSERT_EQ(read.records.size(), 1u);
    EXPECT_EQ(read.records[0].Name, QStringLiteral("Café"));
    EXPECT_EQ(read.records[0].Comment, QStringLiteral("€"));
}

TEST(MarkerListFile, FailedSaveLeavesTheOldFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    ASSERT_TRUE(markers::markerfile::Save(path, {firstMarker()}));
    QString error;
    // The folder of this path does not exist, so Save returns false and fills the error text.
    EXPECT_FALSE(markers::markerfile::Save(dir.filePath(QStringLiteral("missing/list.txt")), {firstMarker()}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(markers::markerfile::Load(path).records.size(), 1u);
    // A file that cannot be opened is told apart from an empty one, which ends as Complete with no
    // records.
    EXPECT_EQ(markers::markerfile::Load(dir.filePath(QStringLiteral("none.txt"))).end,
              markers::MarkerListEnd::Unreadable);
}

// The reader takes a file a mebibyte at a time: what straddles the edge between two pieces
// (a UTF-8 character, a CR LF), a byte that is not UTF-8 past the first piece, a sequence
// the file's last byte leaves open and a byte-order mark read as from the whole file.
TEST(MarkerListFile, PiecesOfAFileReadAsTheWholeFile)
{
    constexpr qsizetype kPiece = qsizetype(1) << 20; // the reader's piece
    // Everything after the name of a record, beginning with the line end that closes the name
    // line.
    const QByteArray rest = "\r\n1\r\n2\r\n0\r\n\"\"\r\n1\r\n255\r\n\"redstar\"\r\n#TRUE#\r\n0\r\n";
    const QByteArray uUmlaut = "\"\xC3\xBC\"" + rest; // "ü" in UTF-8
    // The comment alone fills a whole piece, so whatever follows this record lies beyond the first
    // one.
    const QByteArray longComment
        = "\"\xC3\xBC\"" + QByteArray(rest).replace("\"\"", '"' + QByteArray(kPiece, 'x') + '"');
    struct Case
    {
        const char* name;
        QByteArray bytes;
        QStringList names;
        markers::MarkerListEnd end = markers::MarkerListEnd::Complete;
    };
    // In the first case the quote and kPiece - 2 letters leave one byte in the piece, so C3 ends
    // it and A9 opens the next. In the second, CR is the last byte and LF the first; taken as two
    // line ends they would add an empty item. In the third, the early name is valid UTF-8 by
    // itself, yet the later E9 makes the whole file Windows-1252, so its two bytes become two
    // characters.
    const Case cases[] = {
        {"character across the edge",
         '"' + QByteArray(kPiece - 2, 'A') + "\xC3\xA9\"" + rest,
         {QString(kPiece - 2, u'A') + u'é'}},
        {"CR LF across the edge",
         '"' + QByteArray(kPiece - 3, 'A') + "\"\r\n" + rest.mid(2) + uUmlaut,
         {QString(kPiece - 3, u'A'), QStringLiteral("ü")}},
        {"Windows-1252 past the first piece",
         longComment + "\"Caf\xE9\"" + rest,
         {QStringLiteral("\u00C3\u00BC"), QStringLiteral("Caf\u00E9")}},
        // Read as Windows-1252, the last byte is an item of a record cut short.
        {"open sequence at the end",
         uUmlaut + "\xC3",
         {QStringLiteral("\u00C3\u00BC")},
         markers::MarkerListEnd::CutShort},
        {"byte-order mark", "\xEF\xBB\xBF" + uUmlaut, {QStringLiteral("ü")}},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("list.txt"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(c.bytes), c.bytes.size());
        // Closing flushes the buffered bytes, which Load would otherwise miss when it opens the
        // file by path.
        file.close();
        // Both entry points must meet the same expectations; only Load has to deal with the edges
        // between pieces.
        for (const markers::MarkerListRead& read :
             {markers::markerfile::Load(path), markers::markerfile::Decode(c.bytes)}) {
            QStringList names;
            for (const markers::MarkerRecord& m : read.records) {
                names << m.Name;
                // The symbol is the eighth item, so an item too many or too few before it would
                // show here.
                EXPECT_EQ(m.Symbol, QStringLiteral("redstar"));
            }
            EXPECT_EQ(read.end, c.end);
            EXPECT_EQ(names, c.names);
        }
    }
}

// A list far longer than the most it holds is read a piece at a time: neither the file's
// bytes nor its text is held whole (either alone would be more than the bound).
TEST(MarkerListFile, ALongListIsNeverHeldWhole)
{
    const QByteArray one = markers::markerfile::Encode(mixedRecords(1));
    // Whole records only, so the file is at most 64 MB and does not end in the middle of one.
    const qsizetype copies = (64 << 20) / one.size();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.txt"));
    {
        // The inner block closes and flushes the file before the measured load.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(one.repeated(copies)), one.size() * copies);
    }
    markers::MarkerListRead read;
    const qint64 grew = testkit::PeakGrowthMegabytes([&] { read = markers::markerfile::Load(path); });
    EXPECT_EQ(read.end, markers::MarkerListEnd::TooMany);
    ASSERT_EQ(read.records.size(), size_t(markers::kMaxMarkers));
    // The last record kept is a whole one, not one cut off when the limit was reached.
    EXPECT_EQ(read.records.back(), mixedRecords(1).front());
    // A negative growth means no measurement. It has to be ruled out first, since it would pass
    // the upper bound below.
    ASSERT_GE(grew, 0) << "the kernel's peak memory cannot be reset here";
    EXPECT_LT(grew, 32) << "megabytes held to read a 64 MB list";
}
