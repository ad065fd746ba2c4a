#pragma once

// The viewer window offscreen with scripted dialogs, message boxes and scanner, on a
// settings file of its own.
#include <QDir>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "platform/imaging/dialogs/ImageDialogs.h"
#include "platform/scanner/FakeScanner.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/MessageBoxes.h"
#include "support/TempUserDirs.h"
#include "viewer/commands/EditingDialogs.h"
#include "viewer/window/MetadataPanel.h"
#include "viewer/window/frmToolImageDisplay.h"

namespace viewer {

class ViewerWindowTest : public ::testing::Test
{
protected:
    std::unique_ptr<frmToolImageDisplay> open(const QString& file)
    {
        currentFile = file;
        auto window = std::make_unique<frmToolImageDisplay>(services());
        // The unique_ptr owns the window; were it also deleted on close, it would be freed twice.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        waitForPicture(*window);
        return window;
    }

    /// The file the window was given has been read off the window's thread and taken in.
    static void waitForPicture(const frmToolImageDisplay& window)
    {
        // qWaitFor keeps the event loop running, for up to 20 seconds, so the finished read can be
        // delivered to the window.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window.pictureLoading(); }, 20000)) << "the file was never read";
    }

    ViewerServices services()
    {
        ViewerServices s;
        s.productName = QStringLiteral("Lumora Explorer");
        s.softwareText = QStringLiteral("Lumora Explorer 5.2.0");
        s.currentFile = [this] { return currentFile; };
        s.currentFolder = [this] { return dir.path() + QLatin1Char('/'); };
        s.jpegQuality = [] { return 10; };
        s.updateImageInImageList = [this] { ++thumbnailUpdates; };
        s.openPrintSetup = [this](const QString& file) { printed = file; };
        s.settings = &store;
        s.dialogs = &dialogs;
        s.scanner = &scanner;
        s.editingDialogs = &editing;
        return s;
    }

    static std::vector<bool> VisibleTabs(const frmToolImageDisplay& w)
    {
        std::vector<bool> visible;
        for (int tab = 0; tab < MetadataTabCount; ++tab)
            visible.push_back(w.metadataPanel()->tabs()->isTabVisible(tab));
        return visible;
    }

    TempUserDirs userDirs;
    QTemporaryDir dir;
    // Declared after dir, since members are initialised in order and the path is taken from dir.
    platform::SettingsStore store{QDir(dir.path()).filePath(QStringLiteral("settings.ini"))};
    platform::imaging::ScriptedImageDialogs dialogs;
    platform::scanner::FakeScanner scanner;
    ScriptedEditingDialogs editing;
    platform::ScriptedMessageBoxes boxes;
    QString currentFile;
    int thumbnailUpdates = 0;
    QString printed;
};

} // namespace viewer
