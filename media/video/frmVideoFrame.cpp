/*
 * Grabs a still from the movie or the live picture and lets the user adjust, resize, save or print
 * it. The still lives in m_frame; setFramePicture replaces it and redraws m_frameView in one step,
 * so later commands work on the picture that was shown. Form_Load leaves the commands disabled,
 * and a successful grab enables them. Adjusting and resizing start from the current m_frame, so
 * changes add up until the next grab.
 */
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include "files/FileTypes.h"
#include "media/common/FrameSaving.h"
#include "media/common/NumberText.h"
#include "media/common/ProgramTitle.h"
#include "media/video/ResizeFrameDialog.h"
#include "media/video/VideoWindowLogic.h"
#include "media/video/frmVideo.h"
#include "platform/imaging/FormatCodes.h"
#include "platform/imaging/dialogs/ImageDialogs.h"
#include "platform/imaging/operations/Operations.h"
#include "platform/media/common/VideoSurface.h"
#include "platform/ui/MessageBoxes.h"

namespace media {

using namespace platform::media;
namespace ops = platform::imaging::operations;

namespace {

// The picture a grabbed frame is printed from, in the user's private data folder.
constexpr const char* kPrintHandOff = "VUzuvudu2Zizar.jpg";
// Goes with the Jfif file that mnuPrintFrame_Click writes, whatever the name suggests.
constexpr int kPngQuality = 2;

} // namespace

void frmVideo::setFramePicture(const QImage& picture)
{
    m_frame.setPixels(picture);
    m_frameView->showFrame(m_frame.pixels());
}

void frmVideo::enableFrameCommands()
{
    cmdSaveFrame->setEnabled(true);
    // The names must match those buildMenus gives the items, and the list Form_Load disables.
    for (const char* name : {"mnuBrightness", "mnuContrast", "mnuSaveFrameAs", "mnuPrintFrame", "mnuResize"})
        actionNamed(QLatin1String(name))->setEnabled(true);
}

// The hidden flags of the two video widgets choose the step. In live mode the first click freezes
// the picture, and the second finds both videos hidden and returns to the live one.
void frmVideo::cmdCaptureFrame_Click()
{
    QWidget* movie = LEADVid1().videoWidget();
    QWidget* live = LEADCap1().videoWidget();
    if (!movie->isHidden()) {
        // Paused first, so that the frame number on the slider and the picture grabbed belong
        // together.
        m_session.pauseMovie();
        lblMode->setText(QStringLiteral("Paused"));
        sldVideo->setValue(LEADVid1().currentFrame());
        const std::optional<QImage> grabbed = m_session.grabCurrentFrame();
        // A failed grab leaves the paused movie on show and m_frame as it was.
        if (!grabbed)
            return;
        setFramePicture(*grabbed);
        m_frameView->setGeometry(movie->geometry());
        showOnly(m_frameView);
    } else if (!live->isHidden()) {
        const QImage still = LEADCap1().stillFrame();
        if (still.isNull())
            return; // no live picture yet: nothing to grab
        setFramePicture(still);
        m_frameView->setGeometry(live->geometry());
        showOnly(m_frameView);
        cmdCaptureFrame->setText(QStringLiteral("&Resume"));
    } else {
        cmdCaptureFrame->setText(QStringLiteral("&Capture Frame"));
        showOnly(live);
        return;
    }
    enableFrameCommands();
}

void frmVideo::mnuAdjust_Click(bool brightness)
{
    using platform::imaging::Adjustment;
    // The dialog returns only an amount; the change itself is made below, and without an amount
    // the frame stays as it is.
    const std::optional<int> amount = m_services.imageDialogs->adjust(
        this, brightness ? Adjustment::Brightness : Adjustment::Contrast, m_frame.pixels());
    if (!amount)
        return;
    setFramePicture(brightness ? ops::ChangeBrightness(m_frame.pixels(), *amount)
                               : ops::ChangeContrast(m_frame.pixels(), *amount));
}

// The dialog starts from this window's frame, not from any other picture.
void frmVideo::mnuResize_Click()
{
    ResizeFrameDialog dialog(m_frame.pixels().size(), this);
    if (m_services.showModal(dialog) != QDialog::Accepted)
        return;
    const QSize size = dialog.chosenSize();
    const QImage resized
        = ops::Resize(m_frame.pixels(), size.width(), size.height(), ops::ResizeMethodFromCode(dialog.methodCode()));
    // A null result keeps the frame as it was before the resize.
    if (!resized.isNull())
        setFramePicture(resized);
}

void frmVideo::cmdSaveFrame_Click()
{
    if (m_frame.isNull())
        return;
    platform::imaging::SaveImageRequest request;
    request.title = QStringLiteral("Save File");
    request.folder = m_services.currentFolder;
    request.fileName = ProposedFrameName(movieFile, LEADVid1().currentFrame(), m_services.currentFolder);
    request.filter = QStringLiteral("All Files (*.*)");
    const std::optional<platform::imaging::SaveImageChoice> choice = m_services.imageDialogs->saveImage(this, request);
    if (!choice)
        return;
    // Only a failure is reported, with the reason read from the image that was to be saved.
    if (SaveFrameAs(this, m_frame, *choice) == FrameSave::Failed)
        platform::messageBoxes().inform(this, ProgramTitle(), m_frame.lastError());
}

// Printing takes a file, not a picture. The frame is saved under a fixed name, so each print
// reuses the same path, and the file is left in place for printFrame to read.
void frmVideo::mnuPrintFrame_Click()
{
    const QString handOff = CaptureFilePath(QLatin1String(kPrintHandOff));
    if (!m_frame.save(handOff, platform::imaging::format::Jfif, 24, kPngQuality)) {
        platform::messageBoxes().inform(this, ProgramTitle(), m_frame.lastError());
        return;
    }
    // Tested after the save, so the message can name a file that has been written.
    if (!m_services.printFrame) {
        platform::messageBoxes().inform(
            this, ProgramTitle(), QStringLiteral("Printing is not available. The frame was saved as %1.").arg(handOff));
        return;
    }
    m_services.printFrame(this, handOff);
}

} // namespace media
