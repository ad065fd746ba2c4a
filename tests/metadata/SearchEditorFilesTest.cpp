#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <map>
#include <sys/stat.h>

#include "metadata/editor/TagEditor.h"
#include "metadata/editor/frmToolTagEdit.h"
#include "metadata/keywords/KeywordText.h"
#include "metadata/keywords/KeywordTextFile.h"
#include "metadata/search/MetadataSearch.h"
#include "platform/imaging/headers/OpenedPhoto.h"
#include "platform/imaging/thumbnails/Thumbnailer.h"
#include "platform/ui/MessageBoxes.h"
#include "support/ImagingFixtures.h"
#include "support/PaddedHeads.h"
#include "support/PeakMemory.h"
#include "support/PhotoTools.h"
#include "support/TagOracle.h"

using namespace metadata;

namespace {

class SearchFiles : public testing::Test
{
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
};

TEST_F(SearchFiles, ARatingRangeListsExactlyTheMatchingPhotos)
{
    QStringList files;
    for (int i = 0; i < 10; ++i) {
        const QString jpg = path(QStringLiteral("p%1.jpg").arg(i));
        ASSERT_TRUE(writePhoto(jpg, 16, 16));
        ASSERT_TRUE(exiftoolWrite(jpg,
                                  {QStringLiteral("-ImageDescription=Place=Lake %1\r\nRating=%2\r\n")
                                       .arg(i % 2 ? "Tahoe" : "Placid")
                                       .arg(i)}));
        files << jpg;
    }
    // Files the filter must reject without stopping: not taggable, empty, cut short,
    // not a picture at all, and one that vanished.
    ASSERT_TRUE(writePhoto(path("x.bmp"), 8, 8, "BMP"));
    ASSERT_TRUE(writeBytes(path("empty.jpg"), {}));
    ASSERT_TRUE(writeBytes(path("cut.jpg"), fixtures::ReadAll(files[4]).left(200)));
    ASSERT_TRUE(writeBytes(path("words.png"), "Rating=4\n"));
    ASSERT_TRUE(writeBytes(path("album.ifl"), "p3.jpg\r\n"));
    ASSERT_TRUE(writeBytes(path("sound.wav"), "RIFF"));
    files << path("x.bmp") << path("empty.jpg") << path("cut.jpg") << path("words.png") << path("gone.jpg")
          << path("album.ifl") << path("sound.wav");

    SearchCriteria criteria;
    auto listed = [&] {
        QStringList names;
        for (const QString& f : files)
            if (MatchesSearch(f, criteria))
                names << QFileInfo(f).fileName();
        return names;
    };
    EXPECT_EQ(listed().size(), 10); // nothing checked: every readable taggable photo
    criteria.searchNumeric[0] = {3, 5, "Rating", {}, true};
    EXPECT_EQ(listed(), (QStringList{"p3.jpg", "p4.jpg", "p5.jpg"}));
    criteria.searchCharacter[0] = {0, 0, "place", "tahoe", true};
    EXPECT_EQ(listed(), (QStringList{"p3.jpg", "p5.jpg"}));
    criteria.matchCase = true;
    EXPECT_EQ(listed(), QStringList{});
    EXPECT_EQ(exiftoolValue(files[3], "ImageDescription").left(17), "Place=Lake Tahoe.");
}

// The search reads the description only: a photo whose compressed picture data is
// destroyed still passes as long as its metadata is whole.
TEST_F(SearchFiles, ThePictureDataIsNeverDecoded)
{
    const QString jpg = path("scan.jpg");
    ASSERT_TRUE(writePhoto(jpg, 64, 64));
    ASSERT_TRUE(exiftoolWrite(jpg, {"-ImageDescription=Rating=4\r\n"}));
    QByteArray bytes = fixtures::ReadAll(jpg);
    const qsizetype sos = bytes.indexOf(QByteArray("\xff\xda", 2));
    ASSERT_GT(sos, 0);
    for (qsizetype i = sos + 20; i < bytes.size() - 2; ++i)
        bytes[i] = '\xff'; // no longer decodable as a picture
    ASSERT_TRUE(writeBytes(jpg, bytes));
    SearchCriteria criteria;
    criteria.searchNumeric[0] = {4, -1, "Rating", {}, true};
    EXPECT_TRUE(MatchesSearch(jpg, criteria));
}

// The search reads a photo's head alone, and only as far as its segments lead: each file
// must answer as the whole file read through the imaging layer does, whether its metadata
// sits in the first few kilobytes, far past them, or in a head that never reaches a scan.
TEST_F(SearchFiles, TheHeadReadFindsWhatTheWholeFileHolds)
{
    const QString plain = path("plain.jpg");
    ASSERT_TRUE(writePhoto(plain, 64, 48));
    ASSERT_TRUE(exiftoolWrite(plain, {"-ImageDescription=Place=Lake\r\nRating=4"}));
    const QByteArray bytes = fixtures::ReadAll(plain);
    const qsizetype sos = bytes.indexOf(QByteArray("\xff\xda", 2));
    ASSERT_GT(sos, 0);
    // 300 KB of application segments before the EXIF block.
    QByteArray padding;
    for (int i = 0; i < 5; ++i)
        padding += fixtures::JpegSegment(0xE9, 60000);
    const QString far = path("far.jpg");
    ASSERT_TRUE(writeBytes(far, bytes.left(2) + padding + bytes.mid(2)));
    ASSERT_EQ(exiftoolValue(far, "ImageDescription"), exiftoolValue(plain, "ImageDescription"));
    // Bytes that are no segment after the head's last one, and a head cut before its scan.
    const QString garbled = path("garbled.jpg");
    ASSERT_TRUE(writeBytes(garbled, bytes.left(sos) + "junk" + bytes.mid(sos)));
    const QString headOnly = path("headonly.jpg");
    ASSERT_TRUE(writeBytes(headOnly, bytes.left(sos)));
    const QString folder = path("folder.jpg");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString pipe = path("pipe.jpg"); // must neither block the search nor pass
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

    SearchCriteria criteria;
    criteria.searchCharacter[0] = {0, 0, "Place", "lake", true};
    const std::map<QString, bool> expected{{plain, true},   {far, true},   {garbled, true},          {headOnly, true},
                                           {folder, false}, {pipe, false}, {path("none.jpg"), false}};
    platform::imaging::PhotoHeadReader reader;
    for (const auto& [file, passes] : expected) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_EQ(MatchesSearch(file, criteria), passes);
        platform::imaging::OpenedPhoto whole(file);
        const QString text = ReadKeywordText(whole);
        const auto head = ReadKeywordText(reader, file);
        EXPECT_EQ(head.text, text);
        EXPECT_EQ(head.readable, !text.isEmpty() || whole.info().has_value());
    }
}

// A head of tens of megabytes of segments no slot lives in (comments, a colour profile in
// pieces, Photoshop blocks), before or after the EXIF block: the head read answers as the
// whole file does while holding a few segments in memory, never the head. A head of more
// markers than any photo's is refused as unreadable, without a walk to its end.
TEST_F(SearchFiles, AHugeHeadIsWalkedNotRead)
{
    const QString plain = path("plain.jpg");
    ASSERT_TRUE(writePhoto(plain, 64, 48));
    ASSERT_TRUE(exiftoolWrite(plain, {"-ImageDescription=Place=Lake\r\nRating=4"}));
    const QByteArray bytes = fixtures::ReadAll(plain);
    struct Padding
    {
        const char* name;
        uchar marker;
        QByteArray signature;
        fixtures::PadPlace place;
    };
    const Padding paddings[] = {
        {"comments.jpg", 0xFE, {}, fixtures::PadPlace::AfterMetadata},
        {"profile.jpg", 0xE2, QByteArray("ICC_PROFILE\0\x01\x01", 14), fixtures::PadPlace::AfterStart},
        {"photoshop.jpg", 0xED, QByteArray("Photoshop 3.0\0", 14), fixtures::PadPlace::AfterMetadata},
    };
    SearchCriteria criteria;
    criteria.searchCharacter[0] = {0, 0, "Place", "lake", true};
    platform::imaging::PhotoHeadReader reader;
    for (const Padding& padding : paddings) {
        SCOPED_TRACE(padding.name);
        const QString file = path(padding.name);
        fixtures::WriteAll(file,
                           fixtures::PadJpegHead(bytes, 32 << 20, padding.marker, padding.place, padding.signature));
        platform::imaging::PhotoHeadReader::TextRead head;
        const qint64 grewMb = testkit::PeakGrowthMegabytes([&] { head = ReadKeywordText(reader, file); });
        EXPECT_EQ(head.text, ReadKeywordText(plain));
        EXPECT_TRUE(MatchesSearch(file, criteria));
        ASSERT_GE(grewMb, 0) << "the kernel's peak memory cannot be reset here";
        EXPECT_LT(grewMb, 8);
    }
    QByteArray markers;
    for (int i = 0; i < 5000; ++i)
        markers += fixtures::JpegSegment(0xFE, 1);
    const QString endless = path("endless.jpg");
    ASSERT_TRUE(writeBytes(endless, bytes.left(2) + markers + bytes.mid(2)));
    const auto head = ReadKeywordText(reader, endless);
    EXPECT_EQ(head.text, "");
    EXPECT_FALSE(head.readable);
    EXPECT_FALSE(MatchesSearch(endless, criteria));
}

TEST_F(SearchFiles, GifCommentsAndPngDescriptionsAreSearchedToo)
{
    const QString gif = path("c.gif");
    const QString png = path("d.png");
    ASSERT_TRUE(writeBytes(gif, kTinyGif));
    ASSERT_TRUE(writePhoto(png, 8, 8, "PNG"));
    ASSERT_TRUE(exiftoolWrite(gif, {"-Comment=Rating=4\r\n"}));
    ASSERT_TRUE(exiftoolWrite(png, {"-PNG:Description=Rating=5\r\n"}));
    ASSERT_EQ(exiftoolValue(gif, "Comment").left(8), "Rating=4");
    SearchCriteria criteria;
    criteria.searchNumeric[2] = {4, -1, "RATING", {}, true};
    EXPECT_TRUE(MatchesSearch(gif, criteria));
    EXPECT_FALSE(MatchesSearch(png, criteria));
    criteria.searchNumeric[2] = {4, 5, "Rating", {}, true};
    EXPECT_TRUE(MatchesSearch(png, criteria));
    EXPECT_EQ(LoadEditorText(gif), "Rating=4\r\n");
}

TEST_F(SearchFiles, TheProcessWideCriteriaAreWhatTheListingUses)
{
    const QString jpg = path("w.jpg");
    ASSERT_TRUE(writePhoto(jpg, 8, 8));
    ASSERT_TRUE(exiftoolWrite(jpg, {"-ImageDescription=Rating=9"}));
    searchCriteria() = SearchCriteria{};
    EXPECT_TRUE(MatchesSearch(jpg));
    searchCriteria().searchNumeric[0] = {1, 2, "Rating", {}, true};
    EXPECT_FALSE(MatchesSearch(jpg));
    searchCriteria() = SearchCriteria{};
}

// The thumbnail listing reads the keyword text in the same opening as the thumbnail; the
// filter must decide on that read exactly as it does reading the file itself.
TEST_F(SearchFiles, TheListingsOwnReadDecidesAsTheFileDoes)
{
    const QString lake = path("lake.jpg");
    const QString hill = path("hill.jpg");
    const QString bare = path("bare.jpg");
    const QString cut = path("cut.jpg");
    for (const QString& jpg : {lake, hill, bare})
        ASSERT_TRUE(writePhoto(jpg, 16, 16));
    ASSERT_TRUE(exiftoolWrite(lake, {"-ImageDescription=Place=Lake\r\nRating=4"}));
    ASSERT_TRUE(exiftoolWrite(hill, {"-ImageDescription=Place=Hill\r\nRating=4"}));
    QFile(lake).copy(cut);
    QFile(cut).resize(20);
    SearchCriteria criteria;
    criteria.searchCharacter[0] = {0, 0, "Place", "lake", true};
    const std::map<QString, bool> expected{{lake, true}, {hill, false}, {bare, false}, {cut, false}};
    for (const auto& [file, passes] : expected) {
        SCOPED_TRACE(file.toStdString());
        const platform::imaging::Thumbnail read = platform::imaging::MakeListingThumbnail(
            file, {32, 32}, nullptr, platform::imaging::ListingReads::ThumbnailAndFacts);
        EXPECT_EQ(MatchesSearch(file, criteria), passes);
        EXPECT_EQ(MatchesReadImage(read.keywordText, read.info.has_value(), criteria), passes);
        // With the search as the listing's filter, the head read decides before the photo is
        // opened for its picture: a rejected photo comes back undecoded.
        const platform::imaging::Thumbnail filtered = platform::imaging::MakeListingThumbnail(
            file, {32, 32}, nullptr, platform::imaging::ListingReads::ThumbnailAndFacts,
            [&criteria](const QString&, const QString& text, bool readable) {
                return MatchesReadImage(text, readable, criteria);
            });
        EXPECT_EQ(filtered.status == platform::imaging::ThumbnailStatus::Unwanted, !passes);
        EXPECT_EQ(filtered.image.isNull(), !passes);
        if (passes) {
            EXPECT_EQ(filtered.keywordText, read.keywordText);
        }
    }
}

class TagEditorFiles : public SearchFiles
{
protected:
    platform::ScriptedMessageBoxes boxes;

    QString cameraPhoto()
    {
        const QString jpg = path("camera.jpg");
        EXPECT_TRUE(writePhoto(jpg, 120, 80));
        EXPECT_TRUE(exiftoolWrite(jpg,
                                  {"-Make=Cam", "-FNumber=2.8", "-GPSLatitude=40 26 46", "-GPSLatitudeRef=N",
                                   "-XMP-dc:Subject=lake", "-IPTC:Keywords=holiday", "-ImageDescription=Lat=40.1"}));
        return jpg;
    }

    template <typename T> static T* child(QObject* window, const char* name)
    {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
};

TEST_F(TagEditorFiles, UpdateWritesTheTextInPlaceAndKeepsEverythingElse)
{
    const QString jpg = cameraPhoto();
    // The XMP packet's toolkit stamp names its last writer; everything else must stay.
    const QStringList before = testkit::TagsBesides(jpg, {"ImageDescription", "XMPToolkit"});
    const QByteArray pixelsBefore = imageDataHash(jpg);

    frmToolTagEdit editor(jpg, "Lumora Explorer", 10);
    EXPECT_EQ(editor.windowTitle(), "Lumora Explorer  Edit Photo Metadata Tool");
    EXPECT_EQ(child<QLineEdit>(&editor, "txtPreviewFile")->text(), jpg);
    auto* txtTags = child<QPlainTextEdit>(&editor, "txtTags");
    EXPECT_EQ(EditedTextFromBox(txtTags->toPlainText()), "Lat=40.1\r\n");
    txtTags->setPlainText("Lat=40.1\nLong=-79.9\nPlace=Lake Tahoe\n");
    child<QPushButton>(&editor, "cmdAddTag")->click();
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join('|').toStdString();

    EXPECT_EQ(runTool("exiftool", {"-b", "-ImageDescription", jpg}), "Lat=40.1\r\nLong=-79.9\r\nPlace=Lake Tahoe\r\n");
    EXPECT_EQ(testkit::TagsBesides(jpg, {"ImageDescription", "XMPToolkit"}), before);
    EXPECT_EQ(imageDataHash(jpg), pixelsBefore);
    EXPECT_EQ(editor.saveState().quality, 10);
    EXPECT_EQ(editor.saveState().bitsPerPixel, 24);

    // Emptied text leaves the description empty.
    txtTags->setPlainText(QString());
    EXPECT_TRUE(editor.SaveEditorMetadata());
    EXPECT_EQ(exiftoolValue(jpg, "ImageDescription"), "");
    EXPECT_EQ(GetKeywordValue("Lat", LoadEditorText(jpg)), "");
}

TEST_F(TagEditorFiles, DoneDropsUnsavedEdits)
{
    const QString jpg = cameraPhoto();
    const QByteArray before = fixtures::ReadAll(jpg);
    {
        frmToolTagEdit editor(jpg, "P", 10);
        child<QPlainTextEdit>(&editor, "txtTags")->setPlainText("Changed=1\n");
        child<QPushButton>(&editor, "cmdAddTagClose")->click();
        EXPECT_EQ(editor.result(), QDialog::Rejected);
    }
    EXPECT_EQ(fixtures::ReadAll(jpg), before);
}

TEST_F(TagEditorFiles, AFailedUpdateIsReportedAndLeavesNoHalfWrittenFile)
{
    const QString jpg = cameraPhoto();
    frmToolTagEdit editor(jpg, "P", 10);
    child<QPlainTextEdit>(&editor, "txtTags")->setPlainText("Lat=1\n");

    // The file turned into something that is no photo behind the editor's back.
    const QByteArray garbage(4000, 'x');
    ASSERT_TRUE(writeBytes(jpg, garbage));
    EXPECT_FALSE(editor.SaveEditorMetadata());
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.titles.first(), "Lumora Explorer");
    EXPECT_TRUE(boxes.texts.first().contains(jpg));
    EXPECT_EQ(fixtures::ReadAll(jpg), garbage);

    // The file vanished: reported, and nothing is created in its place.
    ASSERT_TRUE(QFile::remove(jpg));
    EXPECT_FALSE(editor.SaveEditorMetadata());
    EXPECT_EQ(boxes.texts.size(), 2);
    EXPECT_FALSE(QFileInfo::exists(jpg));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

TEST_F(TagEditorFiles, AFileThatCannotCarryMetadataIsAnnouncedAndLeftAlone)
{
    const QString bmp = path("plain.bmp");
    ASSERT_TRUE(writePhoto(bmp, 8, 8, "BMP"));
    const QByteArray before = fixtures::ReadAll(bmp);
    frmToolTagEdit editor(bmp, "P", 10);
    ASSERT_EQ(boxes.texts, QStringList{"Phot file type does not support Metadata"});
    EXPECT_EQ(boxes.titles, QStringList{"Lumora Explorer"});
    EXPECT_EQ(child<QLineEdit>(&editor, "txtPreviewFile")->text(), bmp);
    EXPECT_TRUE(child<QPlainTextEdit>(&editor, "txtTags")->toPlainText().isEmpty());
    child<QPlainTextEdit>(&editor, "txtTags")->setPlainText("Lat=1");
    child<QPushButton>(&editor, "cmdAddTag")->click();
    EXPECT_EQ(fixtures::ReadAll(bmp), before);
    EXPECT_EQ(boxes.texts.size(), 1);
}

TEST_F(TagEditorFiles, APngKeepsItsPixelsAndTakesQualityTwo)
{
    const QString png = path("t.png");
    ASSERT_TRUE(writePhoto(png, 40, 30, "PNG"));
    ASSERT_TRUE(exiftoolWrite(png, {"-PNG:Title=T", "-PNG:Description=A=1"}));
    const QByteArray pixelsBefore = imageDataHash(png);
    frmToolTagEdit editor(png, "P", 10);
    EXPECT_EQ(EditedTextFromBox(child<QPlainTextEdit>(&editor, "txtTags")->toPlainText()), "A=1\r\n");
    child<QPlainTextEdit>(&editor, "txtTags")->setPlainText("A=2\nB=3");
    EXPECT_TRUE(editor.SaveEditorMetadata());
    EXPECT_EQ(editor.saveState().quality, 2);
    EXPECT_EQ(runTool("exiftool", {"-b", "-PNG:Description", png}), "A=2\r\nB=3");
    EXPECT_EQ(exiftoolValue(png, "PNG:Title"), "T");
    EXPECT_EQ(imageDataHash(png), pixelsBefore);
}

TEST_F(TagEditorFiles, AnUntouchedTextIsWrittenBackAsLoaded)
{
    // Other software ended one line with a lone CR; the box shows it as a line break, but
    // an update without edits must not turn it into CR LF (that would bring B to light).
    const QString jpg = path("cr.jpg");
    ASSERT_TRUE(writePhoto(jpg, 16, 16));
    ASSERT_TRUE(exiftoolWrite(jpg, {"-ImageDescription=A=1\rB=2"}));
    ASSERT_EQ(runTool("exiftool", {"-b", "-ImageDescription", jpg}), "A=1\rB=2");
    frmToolTagEdit editor(jpg, "P", 10);
    EXPECT_TRUE(editor.SaveEditorMetadata());
    EXPECT_EQ(runTool("exiftool", {"-b", "-ImageDescription", jpg}), "A=1\rB=2\r\n");
    EXPECT_EQ(GetKeywordValue("B", LoadEditorText(jpg)), "");

    // Once edited, the box's lines are what is written.
    auto* txtTags = child<QPlainTextEdit>(&editor, "txtTags");
    txtTags->setPlainText(txtTags->toPlainText() + "C=3\n");
    EXPECT_TRUE(editor.SaveEditorMetadata());
    EXPECT_EQ(runTool("exiftool", {"-b", "-ImageDescription", jpg}), "A=1\r\nB=2\r\nC=3\r\n");
}

TEST(EditedTextFromBox, LineEndsBecomeCrLf)
{
    EXPECT_EQ(EditedTextFromBox("a\nb\n"), "a\r\nb\r\n");
    EXPECT_EQ(EditedTextFromBox("\na"), "\r\na");
    EXPECT_EQ(EditedTextFromBox("a\r\nb"), "a\r\nb");
    EXPECT_EQ(EditedTextFromBox(""), "");
}

} // namespace
