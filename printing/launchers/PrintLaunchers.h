#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace printing {

/// What the launchers open, given by the program at start-up: the main window, the
/// photo set a multi-image setup prints, the hand-off file of the single-image setup,
/// and how each setup window is made (a fixed setup until the full dialogs replace it).
struct PrintLauncherContext
{
    QPointer<QWidget> mainWindow;
    std::function<QStringList()> photoSet = [] { return QStringList(); };
    QString handOffPath;
    /// Makes the multi-image setup window; its first showing fills the print list.
    std::function<QWidget*()> createMultiImageSetup;
    std::function<QWidget*()> createSingleImageSetup;
};

/// Installs the context (the launchers keep a copy).
void SetPrintLauncherContext(const PrintLauncherContext& context);
/// A context with the fixed setups and the hand-off file in the user's private folder.
PrintLauncherContext DefaultPrintLauncherContext(QWidget* mainWindow, std::function<QStringList()> photoSet);

/// Brings the main window forward and opens the multi-image setup in front of it.
void OpenMultiImagePrintSetup();
/// Opens the single-image setup for the hand-off file; an open one only comes to front.
void OpenSingleImagePrintSetup();

/// The setup windows the launchers opened, while they are open (for tests and callers).
QWidget* OpenMultiImageSetupWindow();
QWidget* OpenSingleImageSetupWindow();

/// The photo set without photo album and print settings files, in order.
QStringList PrintablePhotoSet(const QStringList& photoSet);

} // namespace printing
