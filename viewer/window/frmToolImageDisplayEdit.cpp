// The viewer window's editing: the Image and Colors commands, undo, the clipboard, the
// region tools, the magnifying glass and crop. The rules live in EditCommands and
// RegionTool; this file wires them to the menus, the toolbar and the mouse.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLayout>
#include <QMenu>
#include <cmath>

#include "platform/imaging/ImageView.h"
#include "platform/imaging/metadata/CommentSlots.h"
#include "platform/imaging/metadata/SlotNumbers.h"
#include "platform/ui/MessageBoxes.h"
#include "viewer/commands/CommandTable.h"
#include "viewer/regions/RegionOverlay.h"
#include "viewer/window/ViewerToolbar.h"
#include "viewer/window/frmToolImageDisplay.h"

namespace viewer {

using platform::imaging::ImageView;

namespace {

// The toolbar's editing buttons this window answers (1-based, as ViewerToolbar numbers them).
enum EditingButton
{
    // The values index m_buttons directly, with nothing subtracted, so CopyButton reaches element
    // 7 and m_buttons needs at least 21 entries for FillButton.
    CopyButton = 7,
    PasteButton = 8,
    CutButton = 9,
    UndoButton = 10,
    PointerButton = 12,
    MagButton = 13,
    RectangleButton = 16,
    FreeHandButton = 17,
    CropButton = 19,
    FillButton = 20,
};

} // namespace

// Runs once m_lead1 and the menu and toolbar actions exist, because the overlay takes *m_lead1 and
// the lambdas below dereference the actions.
void frmToolImageDisplay::wireEditing()
{
    // Dialogs made here are kept in m_ownDialogs, which is declared before m_edit and therefore
    // destroyed after it, so the reference handed to EditCommands stays good for as long as m_edit
    // lives.
    if (!m_services.editingDialogs)
        m_ownDialogs = std::make_unique<WidgetEditingDialogs>(messageTitle());
    EditingDialogs& dialogs = m_services.editingDialogs ? *m_services.editingDialogs : *m_ownDialogs;
    m_edit = std::make_unique<EditCommands>(m_doc, dialogs, *m_services.dialogs);
    m_overlay = new RegionOverlay(m_regions, *m_lead1);
    connect(m_overlay, &RegionOverlay::pressed, this, &frmToolImageDisplay::LEAD1_MouseDown);
    connect(m_overlay, &RegionOverlay::moved, this, &frmToolImageDisplay::LEAD1_MouseMove);
    connect(m_overlay, &RegionOverlay::released, this, &frmToolImageDisplay::LEAD1_MouseUp);
    connect(m_overlay, &RegionOverlay::rubberBandReported, this, &frmToolImageDisplay::LEAD1_RubberBand);

    // Enables a menu item and ties it to a command. The name must already be a key of m_menu:
    // value() gives null for an unknown one, and the item is used at once.
    const auto on = [this](const QString& name, auto command) {
        QAction* item = m_menu.value(name);
        item->setEnabled(true);
        connect(item, &QAction::triggered, this, command);
    };
    // The name is captured by value because the loop's reference is gone by the time the item is
    // triggered.
    for (const QString& name : EditCommandNames())
        on(name, [this, name] { runEditCommand(name); });
    on(QStringLiteral("mnuUndoLast"), [this] { undoLast(); });
    on(QStringLiteral("mnuCopyImage"), [this] { copyImage(); });
    on(QStringLiteral("mnuPaste"), [this] { paste(); });
    on(QStringLiteral("mnuDateStamp"), [this] { dateStamp(); });
    on(QStringLiteral("mnuCountUniqueColors"), [this] { countUniqueColors(); });
    on(QStringLiteral("mnuViewHistogram"), [this] { viewHistogram(); });
    on(QStringLiteral("mnuCrop"), [this] { CropToRegion(); });
    on(QStringLiteral("mnuMag"), [this] { toggleMagnifier(); });
    on(QStringLiteral("mnuCancelSelectRegion"), [this] {
        m_regions.setFrameStyle(0);
        m_overlay->update();
    });
    // A name's position is its shape number: rectangle is 1 and free hand 4, the same numbers the
    // toolbar buttons pass to SetRegionShape. Reordering the list would make the menu and the
    // toolbar disagree.
    const char* shapes[]
        = {"mnuSelectNone", "mnuSelectRectangle", "mnuSelectEllipse", "mnuSelectRoundedRectangle", "mnuSelectFreeHand"};
    for (int shape = 0; shape < 5; ++shape)
        on(QLatin1String(shapes[shape]), [this, shape] { selectRegionShape(shape); });
    m_menu.value(QStringLiteral("mnuMag"))->setCheckable(true);
    QMenu* selectRegion = m_menu.value(QStringLiteral("mnuSelectRegion"))->menu();
    selectRegion->setEnabled(true);
    m_menu.value(QStringLiteral("mnuSelectRegion"))->setEnabled(true);
    // Opening the submenu starts rectangle marking at once, whatever shape follows.
    connect(selectRegion, &QMenu::aboutToShow, this, [this] { m_regions.setMarkingMode(1); });
    // Crop's enabled state is worked out afresh whenever the Edit menu opens, so changes in
    // m_regions need not touch the menu item.
    connect(m_menu.value(QStringLiteral("mnuEdit"))->menu(), &QMenu::aboutToShow, this,
            [this] { m_menu.value(QStringLiteral("mnuCrop"))->setEnabled(m_regions.cropAllowed()); });
    wireEditingButtons();
}

void frmToolImageDisplay::wireEditingButtons()
{
    // Like the menu helper, but first drops one override cursor. That happens before the command
    // runs, so the wait cursor that runEditCommand sets and restores itself stays balanced.
    const auto button = [this](int index, auto command) {
        m_buttons[index]->setEnabled(true);
        connect(m_buttons[index], &QAction::triggered, this, [command] {
            QApplication::restoreOverrideCursor();
            command();
        });
    };
    button(CopyButton, [this] { copyImage(); });
    button(PasteButton, [this] {
        // The undo copy comes before paste(), while the document still holds the picture that the
        // paste will replace.
        doc().takeUndoCopy();
        paste();
    });
    button(CutButton, [this] { cutImage(); });
    button(UndoButton, [this] { undoLast(); });
    button(PointerButton, [this] {
        StopMagnifier();
        m_regions.SetRegionShape(0);
        m_lead1->unsetCursor();
    });
    // The button restarts the magnifier when it is already on, whereas the mnuMag item goes
    // through toggleMagnifier() and switches it off.
    button(MagButton, [this] {
        StopMagnifier();
        StartMagnifier();
    });
    button(RectangleButton, [this] {
        doc().takeUndoCopy();
        StopMagnifier();
        m_regions.SetRegionShape(1);
        m_overlay->setCursor(Qt::CrossCursor);
        m_regions.allowCrop(true);
    });
    button(FreeHandButton, [this] {
        doc().takeUndoCopy();
        StopMagnifier();
        m_regions.SetRegionShape(4);
        m_regions.allowCrop(false);
    });
    button(CropButton, [this] { CropToRegion(); });
    button(FillButton, [this] { runEditCommand(QStringLiteral("mnuFill")); });
}

// Hands the document's picture to the view after a change, then repaints the overlay on top of it.
// Commands call it when they report a change, which spares a redraw otherwise.
void frmToolImageDisplay::showEdited()
{
    m_lead1->setImage(doc().image());
    m_overlay->update();
}

// Passes the marked region to EditCommands, or an empty path when none is marked. The wait cursor
// is set before edit() is called, so finishing a read still under way is covered by it too.
void frmToolImageDisplay::runEditCommand(const QString& menuItem)
{
    const bool slow = menuItem == QLatin1String("mnuRotateAngle") || menuItem == QLatin1String("mnuSaturation")
        || menuItem == QLatin1String("mnuNightEnhance");
    if (slow)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool changed = edit().run(menuItem, this, m_regions.hasRegion() ? m_regions.region() : QPainterPath());
    if (slow)
        QApplication::restoreOverrideCursor();
    if (changed)
        showEdited();
}

void frmToolImageDisplay::undoLast()
{
    if (edit().undo())
        showEdited();
}

// With no picture in the document the clipboard keeps what it had.
void frmToolImageDisplay::copyImage()
{
    if (!doc().image().isNull())
        QGuiApplication::clipboard()->setImage(doc().image().pixels());
}

void frmToolImageDisplay::cutImage()
{
    const QImage taken = edit().cut(m_regions.hasRegion() ? m_regions.region() : QPainterPath());
    // A null result means nothing was cut, so neither the clipboard nor the view is touched.
    if (taken.isNull())
        return;
    QGuiApplication::clipboard()->setImage(taken);
    showEdited();
}

void frmToolImageDisplay::paste()
{
    // No picture on the clipboard: nothing happens.
    const QImage pasted = QGuiApplication::clipboard()->image();
    if (pasted.isNull())
        return;
    // doc() is reached after the clipboard check, so pasting without a picture does not force a
    // pending read to finish.
    doc().replacePixels(pasted);
    showEdited();
}

void frmToolImageDisplay::dateStamp()
{
    constexpr int kZoom100Item = 3;
    // Stops the build if the zoom table is rearranged so that item 3 no longer means 100 percent.
    static_assert(kZoomItems[kZoom100Item].factor == 100);
    setZoomChecks(OnlyChecked(kZoom100Item));
    m_lead1->setZoomFactor(100);
    // doc() finishes a pending read first, so the path belongs to the file just loaded and not to
    // the one before it. The zoom has gone to 100 by now, whether or not a stamp follows.
    const QString path = doc().imageFile();
    const QString taken = platform::imaging::ReadComment(path, 0, platform::imaging::kDateTakenSlot);
    if (edit().stampDate(taken, QFileInfo(path).lastModified()))
        showEdited();
}

void frmToolImageDisplay::countUniqueColors()
{
    platform::messageBoxes().inform(this, messageTitle(), edit().countUniqueColorsText());
}

void frmToolImageDisplay::viewHistogram()
{
    edit().viewHistogram(this);
}

void frmToolImageDisplay::CropToRegion()
{
    if (!m_regions.CropToRegion(m_overlay->geometryNow(), doc()))
        return;
    m_menu.value(QStringLiteral("mnuMag"))->setChecked(false);
    showEdited();
    // The cut-out shows whole, filling a control centred in three quarters of the page; the
    // zoom factor becomes 100 for the next zoom without moving this display.
    placeLead1(CroppedControlPlace(doc().image().pixels().size(), m_lead1->parentWidget()->size()));
    // Besides fixing the display, this flag marks the control as moved: restoreLead1Place() acts
    // when it is false.
    m_lead1->setAutoDisplayRect(false);
    m_lead1->setZoomFactor(100);
    m_overlay->unsetCursor();
}

// Moves the control by setting the page layout's margins. QRect::right() is left + width - 1,
// hence the extra 1: on a page 800 wide, a place at left 100 and 600 wide has right 699, giving a
// right margin of 800 - 699 - 1 = 100. activate() applies the margins at once instead of on a
// later event.
void frmToolImageDisplay::placeLead1(const QRect& place)
{
    const QSize page = m_lead1->parentWidget()->size();
    m_lead1->parentWidget()->layout()->setContentsMargins(place.left(), place.top(), page.width() - place.right() - 1,
                                                          page.height() - place.bottom() - 1);
    m_lead1->parentWidget()->layout()->activate();
}

void frmToolImageDisplay::restoreLead1Place()
{
    // While the flag is true the control already fills its normal place, so loads can call this
    // freely.
    if (m_lead1->autoDisplayRect())
        return;
    m_lead1->parentWidget()->layout()->setContentsMargins(m_lead1Margins);
    m_lead1->parentWidget()->layout()->activate();
    m_lead1->setAutoDisplayRect(true);
}

void frmToolImageDisplay::selectRegionShape(int shape)
{
    StopMagnifier();
    m_regions.SetRegionShape(shape);
}

void frmToolImageDisplay::StartMagnifier()
{
    m_regions.StartMagnifier();
    // The check mark is read back from m_regions instead of being assumed, so the menu shows the
    // state the magnifier really has.
    m_menu.value(QStringLiteral("mnuMag"))->setChecked(m_regions.magnifierOn());
    m_overlay->update();
}

void frmToolImageDisplay::StopMagnifier()
{
    m_regions.StopMagnifier();
    m_menu.value(QStringLiteral("mnuMag"))->setChecked(m_regions.magnifierOn());
    m_overlay->update();
}

void frmToolImageDisplay::toggleMagnifier()
{
    if (m_regions.magnifierOn())
        StopMagnifier();
    else
        StartMagnifier();
}

void frmToolImageDisplay::LEAD1_MouseDown(int button, int shift, QPointF at)
{
    if (m_regions.magnifierOn())
        m_overlay->setRubberBand(false);
    // A press needs the document, so clicking while a file is still being read finishes that read
    // on the spot. A true result brings the changed picture into the view.
    if (m_regions.press(button, shift, at, m_overlay->geometryNow(), doc()))
        showEdited();
    m_overlay->update();
}

void frmToolImageDisplay::LEAD1_MouseMove(int button, int, QPointF at)
{
    // Moving does not touch the document, so passing the mouse over a picture still loading does
    // not force its read. The overlay repaints during a drag or while an outline is being marked.
    m_regions.move(button, at, m_overlay->geometryNow());
    if (m_regions.dragging() || !m_regions.markingOutline().isEmpty())
        m_overlay->update();
}

void frmToolImageDisplay::LEAD1_MouseUp(int button, int, QPointF at)
{
    if (m_regions.release(button, at, m_overlay->geometryNow(), doc()))
        showEdited();
    m_overlay->update();
}

// The rubber band's report: the display zooms to the rectangle; a zoom that cannot be made
// is passed over and the control still repaints.
void frmToolImageDisplay::LEAD1_RubberBand(QRectF band)
{
    m_overlay->unsetCursor();
    // Rounds to the nearest whole number, halves going to the even one by default, then clamps to
    // the 16-bit range: 10.5 gives 10, 11.5 gives 12 and 40000 gives 32767.
    const auto int16 = [](double v) { return int(qBound(-32768.0, std::nearbyint(v), 32767.0)); };
    m_lead1->zoomToRect(QRect(int16(band.left()), int16(band.top()), int16(band.width()), int16(band.height())));
    m_lead1->forceRepaint();
    m_overlay->update();
}

} // namespace viewer
