// A photo that does not load is left exactly as it was by every application that writes
// photos: batch conversion over itself, the stamp with its defaults, keyword writes, GPS
// tagging and the viewer's Save.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <unistd.h>

#include "PhotoappsFixtures.h"
#include "photoapps/convert/ConversionJob.h"
#include "photoapps/convert/ConversionLog.h"
#include "photoapps/gpstag/GpsTagRules.h"
#include "photoapps/keywords/TagEditKeys.h"
#include "photoapps/metapanel/PhotoKeywordWrite.h"
#include "photoapps/stamp/StampJob.h"
#include "platform/imaging/FormatCodes.h"
#include "viewer/document/ViewerDocument.h"

namespace {

// Whether the application took the photo for one it wrote.
using Application = std::function<bool(const QString& photo)>;

bool convertOverItself(const QString& photo)
{
    photoapps::convert::ConversionLog log;
    photoapps::convert::ConversionJob job(log);
    // JPEG into the photo's own folder with "Overwrite Image" on: the output is the photo.
    if (!job.start({0, 3, QStringLiteral("10"), true, QFileInfo(photo).absolutePath() + "/"}, nullptr))
        return true;
    return job.run({photo}, {}).processed > 0;
}

bool stampWithDefaults(const QString& photo)
{
    photoapps::stamp::StampChoices choices;
    choices.outputFolder = QFileInfo(photo).absolutePath() + "/";
    return photoapps::stamp::StampJob(choices, QLocale::c()).run({photo}).processed > 0;
}

bool addPhotoMetadata(const QString& photo)
{
    photoapps::keywords::FixedTexts fixed;
    fixed[0] = QStringLiteral("Bern");
    photoapps::keywords::FreePairs pairs;
    pairs[0] = {QStringLiteral("Who"), QStringLiteral("Ann")};
    return photoapps::metapanel::WriteKeywordsInto({photo}, photoapps::keywords::TagEditList(fixed, pairs)).processed
        > 0;
}

bool addGpsTags(const QString& photo)
{
    photoapps::gpstag::GpsBoxes boxes;
    boxes.txtWaypoint = QStringLiteral("Hut");
    boxes.txtLat = QStringLiteral("46.5");
    boxes.txtLong = QStringLiteral("7.9");
    return photoapps::metapanel::WriteKeywordsInto({photo}, photoapps::gpstag::GpsEditList(boxes)).processed > 0;
}

bool viewerSave(const QString& photo)
{
    viewer::ViewerDocument doc(QStringLiteral("Lumora Explorer"), 10);
    doc.load(photo);
    return doc.save({QStringLiteral("Place=Bern"), {}}).ok;
}

// The viewer held another photo before; Save As takes the name its dialog offers, the
// file that did not load.
bool viewerSaveAsOfferedName(const QString& photo)
{
    QTemporaryDir elsewhere;
    viewer::ViewerDocument doc(QStringLiteral("Lumora Explorer"), 10);
    if (!doc.load(WriteTaggedJpeg(elsewhere.path(), "before.jpg", 64, 48, {})).ok)
        return true;
    doc.load(photo);
    platform::imaging::SaveImageChoice choice;
    choice.fileName = doc.imageFile();
    choice.formatCode = platform::imaging::format::Jfif;
    return doc.saveAs(choice, {}).ok;
}

const struct
{
    const char* name;
    Application run;
} kApplications[] = {{"batch conversion", convertOverItself},
                     {"stamp", stampWithDefaults},
                     {"photo metadata", addPhotoMetadata},
                     {"GPS tags", addGpsTags},
                     {"viewer save", viewerSave},
                     {"viewer save as", viewerSaveAsOfferedName}};

// A bad photo made in an empty folder; empty path when the case cannot be made here.
struct BadPhoto
{
    const char* name;
    std::function<QString(const QString& folder)> make;
};

QString writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

const BadPhoto kBadPhotos[] = {
    {"zero bytes", [](const QString& folder) { return writeFile(folder + "/zero.jpg", {}); }},
    {"garbage", [](const QString& folder) { return writeFile(folder + "/garbage.jpg", QByteArray(5000, 'x')); }},
    {"JPEG head, no picture",
     [](const QString& folder) {
         return writeFile(folder + "/head.jpg", QByteArray("\xFF\xD8\xFF\xE0\0\x10JFIF", 10));
     }},
    {"a folder",
     [](const QString& folder) { return QDir(folder).mkdir("folder.jpg") ? folder + "/folder.jpg" : QString(); }},
    {"unreadable",
     [](const QString& folder) {
         // The superuser reads any file: the case means nothing there.
         if (::geteuid() == 0)
             return QString();
         const QString path = WriteTaggedJpeg(folder, "locked.jpg", 64, 48, QStringLiteral("Who=Bo"));
         return QFile::setPermissions(path, QFileDevice::Permissions()) ? path : QString();
     }},
};

// Every entry under folder (hidden ones too) with its kind, mode, size and bytes.
QStringList snapshot(const QString& folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        QString entry = QStringLiteral("%1 %2 %3 %4")
                            .arg(info.filePath())
                            .arg(info.isDir() ? "dir" : "file")
                            .arg(int(info.permissions()), 0, 16)
                            .arg(info.size());
        QFile file(info.filePath());
        if (info.isFile() && info.isReadable() && file.open(QIODevice::ReadOnly))
            entry += QLatin1Char(' ') + QString::number(qHash(file.readAll()));
        entries << entry;
    }
    entries.sort();
    return entries;
}

TEST(UntouchedPhotos, APhotoThatDoesNotLoadIsLeftAsItWasByEveryApplication)
{
    for (const auto& application : kApplications) {
        for (const BadPhoto& bad : kBadPhotos) {
            SCOPED_TRACE(std::string(application.name) + " / " + bad.name);
            QTemporaryDir dir;
            const QString photo = bad.make(dir.path());
            if (photo.isEmpty())
                continue;
            const QStringList before = snapshot(dir.path());
            EXPECT_FALSE(application.run(photo)) << "reported as written";
            EXPECT_EQ(snapshot(dir.path()), before);
            QFile::setPermissions(photo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
    }
}

} // namespace
