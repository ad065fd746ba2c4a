#pragma once

#include <QString>
#include <functional>

namespace platform {
class SettingsStore;
}
namespace platform::imaging {
class ImageDialogs;
}
namespace platform::scanner {
class Scanner;
}

namespace viewer {

class EditingDialogs;

/// What the viewer window receives from the program that opens it.
struct ViewerServices
{
    QString productName;                          ///< first part of the captions and of message titles
    QString softwareText;                         ///< what a save writes into the software field
    std::function<QString()> currentFile;         ///< the browser's current file
    std::function<QString()> currentFolder;       ///< the browser's folder, start of the file dialogs
    std::function<int()> jpegQuality;             ///< the kit's quality factor for saves
    std::function<void()> updateImageInImageList; ///< rebuilds the current file's thumbnail
    /// Opens the single-image print setup on the hand-off file; empty until printing exists.
    std::function<void(const QString& handOffFile)> openPrintSetup;
    platform::SettingsStore* settings = nullptr;
    platform::imaging::ImageDialogs* dialogs = nullptr;
    platform::scanner::Scanner* scanner = nullptr;
    /// The editing commands' windows; the real ones when none is given.
    EditingDialogs* editingDialogs = nullptr;
};

} // namespace viewer
