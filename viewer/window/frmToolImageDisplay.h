#pragma once

#include <QHash>
#include <QMainWindow>
#include <QMargins>
#include <QVector>
#include <memory>

#include "platform/imaging/codecs/JpegFileDecode.h"
#include "platform/jobs/Job.h"
#include "viewer/commands/EditCommands.h"
#include "viewer/document/ViewerDocument.h"
#include "viewer/regions/RegionTool.h"
#include "viewer/window/ViewerServices.h"
#include "viewer/window/ZoomMenu.h"

class QAction;
class QTabWidget;

namespace platform::imaging {
class ImageView;
}

namespace viewer {

class MetadataPanel;
class RegionOverlay;

/// The image viewer: one file's picture at the chosen zoom, its metadata on tabs, its
/// description editable and saved back, print hand-off and scanning. The file shown is
/// the browser's current file when the window is made; File Open replaces it.
class frmToolImageDisplay : public QMainWindow
{
    Q_OBJECT
public:
    frmToolImageDisplay(ViewerServices services, QWidget* owner = nullptr);
    ~frmToolImageDisplay() override;

    /// Replaces the picture by a scanned one; "TWAIN Acquire Error" when that fails.
    void AcquireTwain();

    // Commands, public for the program's tests.
    void OpenImageFile();
    void save();
    void saveAs();
    void print();
    void selectTwainSource();
    void zoomItemClicked(int item);
    void zoomStepBy(int percent);
    void exit();

    // Editing (frmToolImageDisplayEdit.cpp).
    /// An Image or Colors command of the command table, by its menu item.
    void runEditCommand(const QString& menuItem);
    void undoLast();
    void copyImage();
    void cutImage();
    void paste();
    void dateStamp();
    void countUniqueColors();
    void viewHistogram();
    void CropToRegion();
    void selectRegionShape(int shape);
    void StartMagnifier();
    void StopMagnifier();
    void toggleMagnifier();
    const RegionTool& regions() const { return m_regions; }
    RegionOverlay* regionOverlay() const { return m_overlay; }

    /// The document with the file's whole picture: a file still being read is read to the
    /// end first, as every command does before it acts.
    const ViewerDocument& document()
    {
        ensureFullPicture();
        return m_doc;
    }
    /// A file is still being read: the view may show a reduced picture of it meanwhile.
    bool pictureLoading() const { return !m_readingPath.isEmpty(); }
    platform::imaging::ImageView* LEAD1() const { return m_lead1; }
    MetadataPanel* metadataPanel() const { return m_panel; }
    QAction* menuItem(const QString& name) const { return m_menu.value(name); }
    QAction* toolbarButton(int index) const { return m_buttons.value(index); }
    ZoomChecks zoomChecks() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    void wireCommands();
    void Form_Load();
    void LoadImage(const QString& path);
    /// Reads path off the window's thread: a reduced picture at the view's size first, where
    /// the file allows one, then, once it is painted, the whole file for the document
    /// (finishLoad).
    void startReading(const QString& path);
    void showFirstPicture(const QString& path, const std::optional<platform::imaging::ScaledJpeg>& first);
    void startWholeRead(const QString& path);
    /// reduced: the whole picture already reduced to the size the view shows it at, if any.
    void finishLoad(const QString& path, ReadFile file, const QImage& reduced = {});
    /// Finishes a read still running here and now, so that a command acts on the whole picture.
    void ensureFullPicture();
    /// A command waits for the whole picture: its read starts now if it has not yet.
    void hurryWholeRead();
    /// What a Save came to, once its picture is written (or at once when nothing is encoded).
    void finishSave(const Outcome& saved);
    /// A Save that waited for the whole picture or for the Save before it runs now.
    void runWaitingSave();
    /// A Save still waiting runs to its end on the spot (its file is about to go).
    void saveWaitingNow();
    ViewerDocument& doc()
    {
        ensureFullPicture();
        return m_doc;
    }
    EditCommands& edit()
    {
        ensureFullPicture();
        return *m_edit;
    }
    /// The size the image control has in the photo page, shown or not.
    QSize viewBox() const;
    void LoadImageDisplaySettings();
    void SaveImageDisplaySettings();
    void InitImageControls();
    void setZoomChecks(const ZoomChecks& checks);
    void updateThumbnailIfCurrent();
    void reportFailure(const Outcome& outcome);
    /// False unless target is not the damaged file shown, or the user agrees to write over it;
    /// textsOnly: the save writes only the texts into it, leaving its picture data.
    bool confirmOverDamagedFile(const QString& target, bool textsOnly);
    void wireEditing();
    void wireEditingButtons();
    void showEdited();
    /// After a crop the image control sits in a place of its own in the photo page; a load
    /// or a zoom gives it the whole page again.
    void placeLead1(const QRect& place);
    void restoreLead1Place();
    void LEAD1_MouseDown(int button, int shift, QPointF at);
    void LEAD1_MouseMove(int button, int shift, QPointF at);
    void LEAD1_MouseUp(int button, int shift, QPointF at);
    void LEAD1_RubberBand(QRectF band);
    QString messageTitle() const;

    ViewerServices m_services;
    ViewerDocument m_doc;
    platform::imaging::ImageView* m_lead1 = nullptr;
    QTabWidget* m_ssTab1 = nullptr;
    QMargins m_lead1Margins;
    MetadataPanel* m_panel = nullptr;
    QHash<QString, QAction*> m_menu;
    QVector<QAction*> m_buttons;
    bool m_settingsSaved = false;
    std::unique_ptr<EditingDialogs> m_ownDialogs; // the real ones when the program passed none
    std::unique_ptr<EditCommands> m_edit;
    RegionTool m_regions;
    RegionOverlay* m_overlay = nullptr;
    platform::jobs::Job<std::optional<platform::imaging::ScaledJpeg>> m_firstPicture{this};
    /// The whole file read, with its picture reduced for the view where the view shows it smaller.
    struct WholeRead
    {
        ReadFile file;
        QImage reduced;
    };
    platform::jobs::Job<WholeRead> m_reading{this};
    /// Save's encoding and writing of an edited picture, beside the window's thread.
    platform::jobs::Job<Outcome> m_writing{this};
    bool m_saveWhenReady = false;       ///< Save was given while the picture or an earlier Save was on its way
    QString m_readingPath;              ///< the file being read, until the document takes it
    bool m_wholeReadAfterPaint = false; ///< the first picture is up; its first paint starts the whole read
};

} // namespace viewer
