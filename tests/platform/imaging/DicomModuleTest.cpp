// DICOM files go through the module LumoraDicom of the program folder (the other imaging
// tests read and write them through it); here, what a program folder without it gives.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/component/ProgramModule.h"
#include "platform/imaging/FormatCodes.h"
#include "platform/imaging/codecs/DicomFile.h"
#include "platform/imaging/codecs/ImageCodec.h"
#include "platform/imaging/headers/ImageInfo.h"
#include "support/ImagingFixtures.h"

namespace {

using namespace platform::imaging;

// Makes a 48 x 32 JPEG and has the img2dcm tool wrap it, so the DICOM file comes from a separate
// program. The checks are EXPECTs, so a path comes back even when a step has failed.
QString MakeDicom(const QTemporaryDir& dir)
{
    const QString jpeg = dir.filePath(QStringLiteral("src.jpg"));
    QString error;
    EXPECT_TRUE(EncodeImageFile(fixtures::Picture(48, 32), jpeg, format::Jfif, 24, 20, false, &error))
        << error.toStdString();
    const QString path = dir.filePath(QStringLiteral("scan.dcm"));
    // Starts at -1 so that a run which sets no exit code cannot pass for a success.
    int code = -1;
    fixtures::Run(QStringLiteral("img2dcm"), {jpeg, path}, &code);
    EXPECT_EQ(code, 0);
    return path;
}

TEST(DicomModule, ReadsThroughTheModuleOfTheProgramFolder)
{
    QTemporaryDir dir;
    const QString path = MakeDicom(dir);
    const auto info = ReadImageInfo(path);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->formatCode, format::DicomColorJpeg);
    QString error;
    const QImage image = DecodeDicom(path, 0, &error);
    EXPECT_EQ(image.size(), QSize(48, 32)) << error.toStdString();
}

TEST(DicomModule, WithoutTheModuleFilesAreRefusedWithTheReasonAndLeftAlone)
{
    QTemporaryDir dir;
    const QString path = MakeDicom(dir);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The bytes are kept in memory as the reference for the comparison at the end.
    const QByteArray before = file.readAll();
    file.close();

    QTemporaryDir empty;
    // The folder is set for the whole program, so it must be put back below. The checks in between
    // are all EXPECTs: a failing ASSERT would return early and leave later tests without the
    // module.
    platform::component::SetModuleFolder(empty.path());
    EXPECT_FALSE(ReadImageInfo(path));
    EXPECT_TRUE(ReadDicomSlots(path).isEmpty());
    QString error;
    EXPECT_TRUE(DecodeDicom(path, 0, &error).isNull());
    EXPECT_TRUE(error.startsWith(QLatin1String("DICOM files cannot be read here: "))) << error.toStdString();
    const BudgetedDecode thumbnail = DecodeDicomThumbnail(path);
    EXPECT_TRUE(thumbnail.image.isNull());
    EXPECT_FALSE(thumbnail.overBudget);
    EXPECT_TRUE(thumbnail.error.contains(QLatin1String("LumoraDicom"))) << thumbnail.error.toStdString();
    // Cleared because the text left by the failed decode would satisfy the check below by itself.
    error.clear();
    EXPECT_FALSE(WriteDicomComment(path, dir.filePath(QStringLiteral("out.dcm")), QStringLiteral("note"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("out.dcm"))));
    platform::component::SetModuleFolder(QStringLiteral(LUMORA_PROGRAM_DIR));

    // Opened afresh, so the comparison sees what is on the disk after the refused write.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

} // namespace
