#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QListView>
#include <QTest>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "browser/commands/ViewItems.h"
#include "browser/views/DetailView.h"
#include "browser/views/ThumbnailView.h"
#include "browser/window/frmBrowserMain.h"

// The user's gestures on the main window's file views, as a test makes them.

/// The view that draws the listing in the style in use: the thumbnails, the report or the
/// icon list of the other list styles.
inline QAbstractItemView* ViewDrawing(browser::frmBrowserMain& window)
{
    if (window.thumbnailMode())
        return window.thumbnailView();
    browser::DetailView* detail = window.detailView();
    return detail->listStyle() == 3 ? static_cast<QAbstractItemView*>(detail) : detail->iconList();
}

/// A click of the button on the row's item; the pop-up menu a right click opens is closed
/// again, as the user's Esc would.
inline void ClickRow(QAbstractItemView& view, int row, Qt::MouseButton button)
{
    QTest::mouseClick(view.viewport(), button, {}, view.visualRect(view.model()->index(row, 0)).center());
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

/// The files the view in use highlights, in view order.
inline QStringList HighlightedPaths(browser::frmBrowserMain& window)
{
    return browser::commands::SelectedPaths(browser::commands::ViewItems(window));
}

/// Holds the listing's workers at a file until the test lets them go (a slow disk); a
/// bound keeps a failing test from hanging.
struct ListingGate
{
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;

    void wait()
    {
        std::unique_lock lock(mutex);
        opened.wait_for(lock, std::chrono::seconds(30), [this] { return open; });
    }
    void release()
    {
        {
            std::lock_guard lock(mutex);
            open = true;
        }
        opened.notify_all();
    }
    void close()
    {
        std::lock_guard lock(mutex);
        open = false;
    }
};
