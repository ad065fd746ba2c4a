#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "PrintFixtures.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"
#include "printing/engine/PrintImages.h"
#include "printing/engine/PrinterSetup.h"
#include "printing/launchers/FixedPrintSetup.h"
#include "printing/launchers/PrintLaunchers.h"
#include "printing/list/PrintList.h"

// A machine without printers, with every dialog answered by the test, and a folder of
// solid photos.
class JobFixture : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // A test that failed mid-job lets it end here, so the next test is not refused.
        if (printing::IsPrintJobRunning())
            jobEnded();
        delete printing::OpenMultiImageSetupWindow();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == "frmPreview" || window->objectName() == "frmProgress")
                delete window;
    }

    // The job runs on from the event loop after the command returns: lets the loop run
    // until it has ended.
    static bool jobEnded()
    {
        return QTest::qWaitFor([] { return !printing::IsPrintJobRunning(); }, 120000);
    }

    QStringList writePhotos(int count)
    {
        QStringList paths;
        for (int i = 0; i < count; ++i)
            paths << writeSolidPhoto(QDir(dir.path()), i);
        return paths;
    }

    // Opens the multi-image setup for the photos through its launcher, with the values.
    printing::FixedPrintSetup* openSetup(const QStringList& photos, const printing::PrintValues& values)
    {
        printing::SetPrintLauncherContext(printing::DefaultPrintLauncherContext(nullptr, [photos] { return photos; }));
        printing::OpenMultiImagePrintSetup();
        auto* setup = qobject_cast<printing::FixedPrintSetup*>(printing::OpenMultiImageSetupWindow());
        setup->setValues(values);
        return setup;
    }

    static printing::PrintValues threeByTwo()
    {
        printing::PrintValues v;
        v.columns = 3;
        v.rows = 2;
        v.columnGap = 0.1f;
        v.rowGap = 0.1f;
        v.pageNumbers = true;
        v.captionFontName = "Times New Roman";
        v.captionFontSize = 10;
        return v;
    }

    QTemporaryDir dir;
    platform::ScriptedMessageBoxes boxes;
    printing::ScriptedPrinterSetup printers;
    platform::ScriptedFileDialogs files;
};
