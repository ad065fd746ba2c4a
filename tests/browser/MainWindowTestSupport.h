#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "browser/app/RegisteredTools.h"
#include "browser/common/BrowserGlobals.h"
#include "browser/window/frmBrowserMain.h"
#include "platform/settings/SettingsStore.h"

/// A main window on its own settings file, home folder and photo folder.
struct MainWindowFixture
{
    QTemporaryDir root;
    QByteArray oldHome = qgetenv("HOME");
    std::unique_ptr<platform::SettingsStore> store;

    MainWindowFixture()
    {
        QDir(root.path()).mkpath(QStringLiteral("home"));
        QDir(root.path()).mkpath(QStringLiteral("photos"));
        qputenv("HOME", root.filePath(QStringLiteral("home")).toUtf8());
        store = std::make_unique<platform::SettingsStore>(root.filePath(QStringLiteral("Lumora Explorer.ini")));
        browser::globals() = browser::BrowserGlobals{};
    }
    ~MainWindowFixture() { qputenv("HOME", oldHome); }

    QString photos() const { return root.filePath(QStringLiteral("photos")) + QLatin1Char('/'); }

    /// A real picture file of the given type, wide x high pixels.
    QString picture(const QString& name, int wide = 64, int high = 48) const
    {
        const QString path = photos() + name;
        QDir().mkpath(QFileInfo(path).path());
        QImage image(wide, high, QImage::Format_RGB32);
        image.fill(QColor(40, 120, 200));
        image.save(path);
        return path;
    }

    QString textFile(const QString& name, const QByteArray& content = "x") const
    {
        QFile f(photos() + name);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return f.fileName();
    }

    std::unique_ptr<browser::frmBrowserMain> start()
    {
        auto window = std::make_unique<browser::frmBrowserMain>();
        window->setSettingsStore(store.get());
        window->setToolRegistration(browser::RegisterTools);
        window->Form_Load();
        finishListing(*window);
        return window;
    }

    /// Lets the window's running listing hand over its last file, and the panel describe
    /// the file it made current; false if either is still running after a generous bound (a
    /// listing that never ends is a fault).
    static bool finishListing(browser::frmBrowserMain& window)
    {
        QDeadlineTimer bound(60000);
        while ((window.listingRunning() || window.panelReading()) && !bound.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        return !window.listingRunning() && !window.panelReading();
    }

    /// Lets the window's running listing read its folder: its files are then known, and the
    /// cells or rows that stand for them are on their way. False after a generous bound.
    static bool untilFolderRead(browser::frmBrowserMain& window)
    {
        QDeadlineTimer bound(60000);
        while (window.folderScanRunning() && !bound.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        return !window.folderScanRunning();
    }

    /// Lets events run until done() holds; false if it still does not after the bound. (A
    /// QTRY_* macro that runs out reports to QTest's log, which a gtest program never reads.)
    static bool until(const std::function<bool()>& done, int boundMs = 30000)
    {
        QDeadlineTimer bound(boundMs);
        while (!done()) {
            if (bound.hasExpired())
                return false;
            QTest::qWait(10);
        }
        return true;
    }

    /// Lists the current folder in the given mode and waits for the listing to end.
    static bool list(browser::frmBrowserMain& window, int mode)
    {
        window.BrowseImages(mode);
        return finishListing(window);
    }
};
