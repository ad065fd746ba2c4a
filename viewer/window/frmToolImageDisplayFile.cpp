// The viewer's file commands: loading, saving, the print hand-off and scanning.
#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QTabWidget>
#include <QTimer>
#include <utility>

#include "platform/imaging/ImageView.h"
#include "platform/imaging/codecs/JpegFileDecode.h"
#include "platform/imaging/dialogs/ImageDialogs.h"
#include "platform/scanner/Scanner.h"
#include "platform/ui/MessageBoxes.h"
#include "viewer/document/PrintHandOff.h"
#include "viewer/window/MetadataPanel.h"
#include "viewer/window/frmToolImageDisplay.h"

namespace viewer {

using platform::imaging::ImageView;

namespace {

const QString kLoadingCaption = QStringLiteral("Lumora Explorer - View/Enhance Image     File: ");
/// How long a first picture may wait for its paint before the whole read starts anyway.
constexpr int kWholeReadUnpaintedMs = 250;

} // namespace

void frmToolImageDisplay::LoadImage(const QString& path)
{
    saveWaitingNow();
    m_ssTab1->setTabEnabled(0, true);
    m_ssTab1->setTabEnabled(1, true);
    m_panel->clearForLoad();
    restoreLead1Place();
    m_lead1->setVisible(false);
    setWindowTitle(kLoadingCaption + path);
    m_readingPath = path;
    m_firstPicture.cancel();
    m_reading.cancel();
    m_wholeReadAfterPaint = false;
    // Queued: a window made to be shown is shown before this runs, and its view has its
    // place by then.
    QMetaObject::invokeMethod(
        this,
        [this, path] {
            if (path == m_readingPath && !m_firstPicture.isRunning() && !m_reading.isRunning())
                startReading(path);
        },
        Qt::QueuedConnection);
}

// The window shows at once and stays alive while the file is read: a large JPEG first
// gives a picture decoded at the DCT scale the view needs, read through one opening of the
// file; the whole picture follows once that is on screen, for the commands, the zoom and
// saving.
void frmToolImageDisplay::startReading(const QString& path)
{
    // A view nobody sees (a window never shown, another tab in front) has nothing to fill first.
    if (!m_lead1->parentWidget()->isVisible() || isMinimized()) {
        startWholeRead(path);
        return;
    }
    const QSize box = viewBox();
    const bool fits = m_lead1->fitsToControl();
    const double zoom = m_lead1->zoomFactor();
    m_firstPicture.start(
        [path, box, fits, zoom](const platform::jobs::JobControl&) {
            const auto wanted = [&](QSize full) { return ImageView::displayedSize(full, box, fits, zoom); };
            return platform::imaging::DecodeJpegFileToCover(path, wanted, true);
        },
        [this, path](std::optional<platform::imaging::ScaledJpeg> first) { showFirstPicture(path, first); });
}

void frmToolImageDisplay::showFirstPicture(const QString& path,
                                           const std::optional<platform::imaging::ScaledJpeg>& first)
{
    if (!first || first->image.isNull()) {
        startWholeRead(path);
        return;
    }
    m_lead1->setPreview(first->image, first->fileSize);
    m_lead1->setVisible(true);
    // The first paint starts the whole read; a view hidden meanwhile paints nothing, and one
    // the screen does not show (a window on another desktop) is not painted soon.
    if (!m_lead1->isVisible() || isMinimized()) {
        startWholeRead(path);
        return;
    }
    m_wholeReadAfterPaint = true;
    QTimer::singleShot(kWholeReadUnpaintedMs, this, [this, path] {
        if (m_wholeReadAfterPaint && path == m_readingPath)
            startWholeRead(path);
    });
}

void frmToolImageDisplay::startWholeRead(const QString& path)
{
    m_wholeReadAfterPaint = false;
    // The reduction the view's paint would make is made here too, so that the whole
    // picture's first paint does not hold the window up.
    const QSize box = m_lead1->size();
    const bool reduce = isVisible() && m_lead1->autoDisplayRect();
    const bool fits = m_lead1->fitsToControl();
    const double zoom = m_lead1->zoomFactor();
    m_reading.start(
        [path, box, reduce, fits, zoom](const platform::jobs::JobControl& control) {
            WholeRead read{ViewerDocument::read(path), {}};
            const QImage& pixels = read.file.image.pixels();
            const QSize shown = ImageView::displayedSize(pixels.size(), box, fits, zoom);
            if (reduce && !pixels.isNull() && !control.cancelled() && shown.width() < pixels.width()
                && shown.height() < pixels.height())
                read.reduced = ImageView::reduced(pixels, shown);
            return read;
        },
        [this, path](WholeRead read) { finishLoad(path, std::move(read.file), read.reduced); });
}

void frmToolImageDisplay::hurryWholeRead()
{
    if (!pictureLoading() || m_reading.isRunning())
        return;
    m_firstPicture.cancel();
    startWholeRead(m_readingPath);
}

void frmToolImageDisplay::ensureFullPicture()
{
    if (m_readingPath.isEmpty())
        return;
    const QString path = m_readingPath;
    m_firstPicture.cancel();
    m_reading.cancel();
    finishLoad(path, ViewerDocument::read(path));
}

QSize frmToolImageDisplay::viewBox() const
{
    return m_lead1->parentWidget()->contentsRect().marginsRemoved(m_lead1Margins).size();
}

void frmToolImageDisplay::finishLoad(const QString& path, ReadFile file, const QImage& reduced)
{
    m_readingPath.clear();
    m_wholeReadAfterPaint = false;
    const Outcome loaded = m_doc.take(path, std::move(file));
    if (!loaded.ok) {
        m_lead1->setImage(platform::imaging::Image());
        m_lead1->setVisible(false);
        // A picture too large to open says so; other failures stay quiet.
        if (loaded.mustTell)
            platform::messageBoxes().inform(this, messageTitle(), loaded.message);
        return;
    }
    m_lead1->setImage(m_doc.image(), reduced);
    m_lead1->setVisible(true);
    setWindowTitle(m_services.productName + QStringLiteral("  View/Enhance Image     File: ") + path);
    m_doc.takeUndoCopy();
    m_panel->showFile(path, PlanMetadataTabs(path, m_doc.imageFormat()));
    // A damaged file shows what could be read, and the user hears that the rest is made up.
    if (loaded.mustTell)
        platform::messageBoxes().inform(this, messageTitle(), loaded.message);
    runWaitingSave();
}

bool frmToolImageDisplay::confirmOverDamagedFile(const QString& target, bool textsOnly)
{
    if (!doc().damaged() || QFileInfo(target).absoluteFilePath() != QFileInfo(doc().imageFile()).absoluteFilePath())
        return true;
    const QString what = textsOnly
        ? QStringLiteral("Saving writes only the description and tags into it; its picture data stay as they are.")
        : QStringLiteral("Saving writes over the file, and what the file still holds past the damage may be lost.");
    return platform::messageBoxes().ask(
               this, messageTitle(),
               QStringLiteral("%1 is damaged: only part of its picture could be read. %2 Save anyway?")
                   .arg(target, what),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

void frmToolImageDisplay::OpenImageFile()
{
    platform::imaging::OpenImageRequest request;
    request.title = QStringLiteral("Open File");
    request.folder = m_services.currentFolder ? m_services.currentFolder() : QString();
    const auto chosen = m_services.dialogs->openImage(this, request);
    if (!chosen)
        return;
    LoadImage(*chosen);
    QApplication::restoreOverrideCursor();
}

void frmToolImageDisplay::reportFailure(const Outcome& outcome)
{
    if (!outcome.ok)
        platform::messageBoxes().inform(this, messageTitle(), outcome.message);
}

void frmToolImageDisplay::updateThumbnailIfCurrent()
{
    const QString current = m_services.currentFile ? m_services.currentFile() : QString();
    if (current == doc().imageFile() && m_services.updateImageInImageList)
        m_services.updateImageInImageList();
}

// Save given while the file is still being read waits for that read, and one given while
// the Save before it is written waits for that write: reading the file again or encoding on
// the window's thread would hold the window for as long as a whole decode or encode.
void frmToolImageDisplay::save()
{
    if (pictureLoading() || m_writing.isRunning()) {
        m_saveWhenReady = true;
        hurryWholeRead();
        return;
    }
    m_saveWhenReady = false;
    if (!confirmOverDamagedFile(m_doc.imageFile(), m_doc.saveWritesTextsOnly()))
        return;
    SaveStep step = m_doc.prepareSave(m_panel->heldTexts());
    if (!step.write) {
        finishSave(step.outcome);
        return;
    }
    PictureWrite landed = *step.write;
    landed.image = {}; // what lands needs the file and the picture's key, not its pixels
    m_writing.start([write = std::move(*step.write)](const platform::jobs::JobControl&) mutable { return write.run(); },
                    [this, landed = std::move(landed)](Outcome written) {
                        finishSave(m_doc.pictureWritten(landed, std::move(written)));
                        runWaitingSave();
                    });
}

void frmToolImageDisplay::finishSave(const Outcome& saved)
{
    reportFailure(saved);
    if (saved.ok)
        updateThumbnailIfCurrent();
}

// A Save still waiting when its file goes (the window closes, another file is opened) is
// done here and now, as it would have been had it not waited.
void frmToolImageDisplay::saveWaitingNow()
{
    if (!std::exchange(m_saveWhenReady, false))
        return;
    m_writing.cancelAndWait();
    if (confirmOverDamagedFile(doc().imageFile(), doc().saveWritesTextsOnly()))
        finishSave(doc().save(m_panel->heldTexts()));
}

void frmToolImageDisplay::runWaitingSave()
{
    if (m_saveWhenReady && !pictureLoading() && !m_writing.isRunning())
        save();
}

void frmToolImageDisplay::saveAs()
{
    platform::imaging::SaveImageRequest request;
    request.filter = QStringLiteral("All Files (*)");
    request.title = QStringLiteral("Save File");
    request.folder = m_services.currentFolder ? m_services.currentFolder() : QString();
    request.fileName = doc().imageFile();
    request.qualityFactor = m_services.jpegQuality ? m_services.jpegQuality() : 10;
    const auto choice = m_services.dialogs->saveImage(this, request);
    if (choice && !choice->fileName.isEmpty()) {
        const bool confirmed = !doc().saveAsDropsPages(*choice)
            || platform::messageBoxes().ask(this, messageTitle(),
                                            QStringLiteral("%1 holds several pages. Saving replaces them all by "
                                                           "this one picture. Replace the file?")
                                                .arg(choice->fileName),
                                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                == QMessageBox::Yes;
        if (confirmed && confirmOverDamagedFile(choice->fileName, false))
            reportFailure(doc().saveAs(*choice, m_panel->heldTexts()));
    }
    updateThumbnailIfCurrent();
}

void frmToolImageDisplay::print()
{
    const QString handOff = PrintHandOffPath();
    const Outcome written = doc().writePrintHandOff(handOff);
    reportFailure(written);
    if (written.ok && m_services.openPrintSetup)
        m_services.openPrintSetup(handOff);
}

void frmToolImageDisplay::AcquireTwain()
{
    QString error;
    const auto page = m_services.scanner ? m_services.scanner->acquire(&error) : std::nullopt;
    if (!page) {
        platform::messageBoxes().inform(this, messageTitle(), QStringLiteral("TWAIN Acquire Error"));
        return;
    }
    doc().replacePixels(*page);
    m_lead1->setImage(doc().image());
    m_lead1->setVisible(true);
}

void frmToolImageDisplay::selectTwainSource()
{
    const QStringList sources = m_services.scanner ? m_services.scanner->sources() : QStringList();
    if (sources.isEmpty()) {
        platform::messageBoxes().inform(this, messageTitle(), QStringLiteral("TWAIN Select Source Error"));
        return;
    }
    const auto chosen = m_services.dialogs->chooseSource(this, sources, {});
    if (chosen && !m_services.scanner->selectSource(*chosen))
        platform::messageBoxes().inform(this, messageTitle(), QStringLiteral("TWAIN Select Source Error"));
}

} // namespace viewer
