#pragma once

// The main window over a folder of four photos, in the thumbnail view or the list view,
// with or without the photo album (three photos outside the folder) tiled into it. Tiling
// replaces the thumbnails and the listed files but leaves the list view's rows: in the
// list view the window then shows the folder's files while `lbFilTiffs` holds the album's.
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <initializer_list>

#include "browser/MainWindowTestSupport.h"
#include "browser/album/PhotoAlbum.h"
#include "browser/album/frmBrowserImageFileList.h"
#include "browser/app/ToolWindows.h"
#include "browser/common/ToolDispatch.h"
#include "browser/views/DetailView.h"
#include "browser/views/ThumbnailView.h"
#include "platform/shell/FakeKeyState.h"
#include "platform/ui/MessageBoxes.h"
#include "support/QtPrinters.h"

struct TiledViewFixture : ::testing::Test, MainWindowFixture
{
    struct ViewCase
    {
        bool thumbnails;
        bool tile;
    };
    static constexpr ViewCase kViewCases[] = {{true, false}, {false, false}, {true, true}, {false, true}};

    platform::ScriptedMessageBoxes boxes;
    platform::FakeKeyState keys;
    QStringList folder; ///< the listed folder's photos
    QStringList tiled;  ///< the album's photos
    std::unique_ptr<browser::frmBrowserMain> window;

    void SetUp() override { browser::album::ProcessAlbum().clear(); }
    void TearDown() override
    {
        window.reset();
        browser::album::ProcessAlbum().clear();
        browser::ToolDispatch::instance().clear();
    }

    /// The photos, made afresh (a case may have deleted some), and the album of the three.
    void makePhotos()
    {
        browser::album::ProcessAlbum().clear();
        folder = {picture("a.jpg"), picture("b.jpg"), picture("c.jpg"), picture("d.jpg")};
        tiled = {albumPhoto("x.jpg"), albumPhoto("y.jpg"), albumPhoto("z.jpg")};
    }

    /// A photo outside the listed folder, added to the album.
    QString albumPhoto(const QString& name) const
    {
        const QString path = root.filePath(QStringLiteral("album/") + name);
        QDir().mkpath(QFileInfo(path).path());
        QImage image(80, 60, QImage::Format_RGB32);
        image.fill(QColor(200, 90, 40));
        image.save(path);
        browser::album::ProcessAlbum().append(path);
        return path;
    }

    /// The window on the folder in the case's view, the album tiled into it when the case says.
    void open(const ViewCase& c)
    {
        window.reset();
        store->set("Globals", "gsPath", photos());
        store->set("Settings", "mnuMainViewTileBoxTileImage.Checked", c.thumbnails ? "True" : "False");
        window = start();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_EQ(window->thumbnailMode(), c.thumbnails);
        if (c.tile) {
            tileTheAlbum(*window);
            ASSERT_EQ(window->lbFilTiffs(), tiled);
            ASSERT_EQ(window->thumbnailMode(), c.thumbnails) << "tiling keeps the view mode";
        }
        ASSERT_EQ(shown(c).size(), c.thumbnails ? window->thumbnailView()->count() : window->detailView()->rowCount());
    }

    /// The files the view in use shows, in view order.
    QStringList shown(const ViewCase& c) const { return c.thumbnails && c.tile ? tiled : folder; }

    static void tileTheAlbum(browser::frmBrowserMain& window)
    {
        browser::ToolWindows tools(window);
        tools.showPhotoAlbum();
        auto* albumWindow = window.findChild<browser::album::frmBrowserImageFileList*>();
        ASSERT_NE(albumWindow, nullptr);
        albumWindow->mnuTileImages_Click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !albumWindow->isVisible(); }, 30000));
    }

    /// Clicks the first of the items of the view in use and Ctrl+clicks the others.
    static void clickItems(browser::frmBrowserMain& window, std::initializer_list<int> items)
    {
        Qt::KeyboardModifiers modifiers;
        for (int item : items) {
            if (window.thumbnailMode()) {
                browser::ThumbnailView* view = window.thumbnailView();
                ASSERT_LT(item, view->count());
                QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers,
                                  view->visualItemRect(view->item(item)).center());
            } else {
                browser::DetailView* view = window.detailView();
                ASSERT_LT(item, view->rowCount());
                QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers,
                                  view->viewport()->mapFromGlobal(view->rowCentreOnScreen(item)));
            }
            modifiers = Qt::ControlModifier;
        }
    }
};
