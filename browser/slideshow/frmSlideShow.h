#pragma once

#include <QDialog>

#include "browser/slideshow/SlideShowLogic.h"

class QLabel;
class QToolBar;

namespace platform {
class SettingsStore;
}
namespace platform::imaging {
class ImageView;
}

namespace browser::slideshow {

/// The slide show: one picture at a time, fitted into the window, stepped with keys and
/// the toolbar; the caption tells the position, the file, whether it is in the album and
/// when it was taken. Nothing is written to the pictures. A show without slides says so
/// and only closes.
class frmSlideShow : public QDialog
{
    Q_OBJECT

public:
    frmSlideShow(QStringList slides, album::PhotoAlbum& album, platform::SettingsStore& store,
                 QWidget* parent = nullptr);

    SlideShowLogic& logic() { return m_logic; }
    platform::imaging::ImageView* picture() const { return m_lead1; }
    /// The notice shown instead of a picture; empty when there are slides.
    QString noticeText() const;
    void handleAction(SlideAction action);

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void ShowCurrentSlide();
    void applyGamma(int gamma);
    void nightEnhance();
    void LoadSlideShowSettings();
    void SaveSlideShowSettings();

    SlideShowLogic m_logic;
    platform::SettingsStore& m_store;
    QToolBar* m_toolbar1 = nullptr;
    platform::imaging::ImageView* m_lead1 = nullptr;
    QLabel* m_notice = nullptr;
};

/// Opens the slide show modal over parent and returns when it closes.
void ShowSlideShow(QStringList slides, album::PhotoAlbum& album, platform::SettingsStore& store, QWidget* parent);

} // namespace browser::slideshow
