#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "PrintFixtures.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"
#include "printing/engine/PrintImages.h"
#include "printing/engine/PrinterSetup.h"
#include "printing/setup/SetupLaunchers.h"
#include "printing/setup/frmOptionsSingle.h"
#include "support/PageMeasures.h"

using namespace printing;

namespace {

// The viewer's Print: the hand-off file written, then the single-image setup opened through
// its launcher, set to a custom size, margins and paper, and printed on a machine without a
// printer queue, so the pages go to a PDF.
TEST(SinglePrintPdf, CustomSizeAndMarginsReachThePage)
{
    QTemporaryDir dir;
    platform::SettingsStore store(dir.filePath("Lumora Explorer.ini"));
    platform::ScriptedMessageBoxes boxes;
    ScriptedPrinterSetup printers;
    platform::ScriptedFileDialogs pdfChoice;
    const QString pdf = dir.filePath("single.pdf");
    pdfChoice.answers = {pdf};

    PrintSetupServices services;
    services.settings = &store;
    services.handOffPath = writeSolidPhoto(QDir(dir.path()), 0, "VUzuvudu2Zizar.jpg");
    services.currentFile = [] { return QStringLiteral("/photos/red.jpg"); };
    SetPrintLauncherContext(SetupLauncherContext(services));
    OpenSingleImagePrintSetup();
    auto* setup = qobject_cast<frmOptionsSingle*>(OpenSingleImageSetupWindow());
    ASSERT_TRUE(setup);

    SingleSetupControls c = setup->controls();
    c.optImgSize.setValue(5, true);
    c.txtImgWidth = "4";
    c.txtImgHeight = "3";
    c.txtColOffset = "0.5";
    c.txtRowOffset = "0.25";
    c.cboPaperSize = 8; // A4
    setup->setControls(c);
    setup->print();
    // The pages follow from the event loop once the command has returned.
    ASSERT_TRUE(QTest::qWaitFor([] { return !IsPrintJobRunning(); }, 120000));
    ASSERT_TRUE(QFile::exists(pdf)) << boxes.texts.join("|").toStdString();
    EXPECT_FLOAT_EQ(setup->printValues().imageWidth, 4);
    EXPECT_FLOAT_EQ(setup->printValues().columnGap, 0.5f);

    const QString info = QString::fromUtf8(runTool("pdfinfo", {pdf}));
    EXPECT_TRUE(info.contains("(A4)")) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
    runTool("pdftoppm", {"-r", "100", "-png", pdf, dir.filePath("page")});
    const QImage page(dir.filePath("page-1.png"));
    ASSERT_FALSE(page.isNull());
    // The gaps take their share of the 4 x 3 in cell: a box of 3.5 x 2.75 in, into which
    // the 4:3 photo fits as 3.5 x 2.625 in (350 x 262.5 pixels at 100 dpi).
    const QRect red = testkit::ColourBox(page, fixtureColours().at(0));
    EXPECT_NEAR(red.width(), 350, 2);
    EXPECT_NEAR(red.height(), 262.5, 2);

    setup->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(QFile::exists(services.handOffPath));
}

} // namespace
