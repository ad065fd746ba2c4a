/*
 * Shows the image dialogs as modal Qt windows and returns what the user entered. Each method
 * blocks until its window closes and gives std::nullopt when the user cancels, so callers can tell
 * a cancel from an answer.
 */
#include <algorithm>

#include <QFileDialog>
#include <QInputDialog>

#include "platform/imaging/dialogs/AdjustDialog.h"
#include "platform/imaging/dialogs/ImageDialogs.h"
#include "platform/imaging/dialogs/SaveImageDialog.h"

namespace platform::imaging {

namespace {

// The formats the imaging layer reads, named by their usual suffixes.
const QString kReadableFilter = QStringLiteral(
    "Images (*.jpg *.jpeg *.jpe *.jfif *.tif *.tiff *.png *.gif *.bmp *.dib *.dic *.dcm *.pbm *.pgm *.ppm *.pnm);;"
    "All Files (*)");

} // namespace

std::optional<QString> WidgetImageDialogs::openImage(QWidget* parent, const OpenImageRequest& request)
{
    // A filter in the request replaces the built-in one as a whole; the two are not merged.
    const QString filter = request.filter.isEmpty() ? kReadableFilter : request.filter;
    const QString chosen = QFileDialog::getOpenFileName(parent, request.title, request.folder, filter);
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

std::optional<SaveImageChoice> WidgetImageDialogs::saveImage(QWidget* parent, const SaveImageRequest& request)
{
    SaveImageDialog dialog(request, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The dialog lives on the stack, so its fields must be read before this method returns.
    return dialog.choice();
}

std::optional<int> WidgetImageDialogs::adjust(QWidget* parent, Adjustment kind, const QImage& preview)
{
    AdjustDialog dialog(kind, preview, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.amount();
}

std::optional<QString> WidgetImageDialogs::chooseSource(QWidget* parent, const QStringList& sources,
                                                        const QString& selected)
{
    bool ok = false;
    // indexOf gives -1 for a selection that is not in the list; the first source is proposed then.
    const int current = std::max(0, int(sources.indexOf(selected)));
    const QString chosen = QInputDialog::getItem(parent, QObject::tr("Select Source"), QObject::tr("Sources:"), sources,
                                                 current, false, &ok);
    // The text alone cannot show a cancel, because getItem then returns the item proposed at the
    // start.
    if (!ok)
        return std::nullopt;
    return chosen;
}

} // namespace platform::imaging
