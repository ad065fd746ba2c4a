// The viewer's Save of an edited photo on a disk that cannot take it: the file stays as it
// was and the message says why.
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/imaging/FormatCodes.h"
#include "platform/imaging/codecs/ImageCodec.h"
#include "support/ImagingFixtures.h"
#include "support/TinyFileSystem.h"
#include "viewer/document/ViewerDocument.h"

namespace {

TEST(DocumentFullDisk, ASaveOfAnEditedPhotoSaysTheDiskIsFullAndKeepsTheFile)
{
    QTemporaryDir dir;
    const QString photo = dir.filePath(QStringLiteral("photo.jpg"));
    const auto report = OnATinyFileSystem(
        dir.path(),
        [&] {
            // Small enough that Qt converts it on this thread: its thread pool does not live
            // on in a forked process.
            QString error;
            if (!platform::imaging::EncodeImageFile(fixtures::Noise(320, 200), photo,
                                                    platform::imaging::format::ExifJpeg422, 24, 10, false, &error))
                return QStringLiteral("not written: ") + error;
            const QByteArray before = fixtures::ReadAll(photo);
            viewer::ViewerDocument doc(QStringLiteral("Lumora Explorer 5.2.0"), 10);
            if (!doc.load(photo).ok)
                return QStringLiteral("not loaded");
            QImage edited = doc.image().pixels();
            edited.invertPixels();
            doc.replacePixels(edited);
            FillUp(dir.filePath(QStringLiteral("filler")), 12 * 1024);
            const viewer::Outcome saved = doc.save({});
            return saved.ok ? QStringLiteral("saved")
                            : saved.message + (fixtures::ReadAll(photo) == before ? "|kept" : "");
        },
        256);
    if (!report)
        GTEST_SKIP() << "this machine does not let a test mount a small file system";
    EXPECT_TRUE(report->startsWith(QStringLiteral("cannot write ") + photo)) << report->toStdString();
    EXPECT_TRUE(report->endsWith(QLatin1String(": the disk is full|kept"))) << report->toStdString();
}

} // namespace
