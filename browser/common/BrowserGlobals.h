#pragma once

#include <QString>
#include <QVariant>
#include <array>

namespace browser {

/// Process-wide state of the main program. One instance per process, reached through
/// globals(); start-up gives it its first values and later windows read and change it.
/// Values marked "stored" are read by LoadSettings and written back by SaveSettings.
struct BrowserGlobals
{
    QString gsProductName;      ///< first part of every caption and of the software tag
    QString gsCompanyName;      ///< the maker, at the end of the main window's caption
    QString gsImageFilePattern; ///< the ";"-separated patterns the folder views list

    QString gsPath;            ///< stored: the current folder, ends in "/" when it names one
    QString gsCurrentFile;     ///< full path of the file every tool opens
    int gCurrentItemIndex = 0; ///< view position of gsCurrentFile; -1 after a click beside the items

    int jpegQuality = 10;                       ///< stored
    QString browsePath;                         ///< stored: start folder and result of the folder dialog
    QString exePath;                            ///< stored: start folder when picking a custom tool's program
    QVariant gsImageTool = QStringLiteral("0"); ///< stored text until SetImageTool stores the number
    QVariant gsVideoTool = QStringLiteral("0"); ///< stored: 0 media player, otherwise the desktop's "Open"
    qint16 gThumbnailWidth = 100;               ///< stored
    qint16 gThumbnailHeight = 100;              ///< stored
    QString gsComments;                         ///< stored: the photo album's comment

    std::array<QString, 4> gsFileKeyword; ///< stored: the detail list's four keyword columns
    std::array<QString, 5> gTagKeyword;   ///< elements 0 to 3 stored
    std::array<QString, 5> gTagValue;     ///< elements 0 to 3 stored
    std::array<qint16, 5> gTagCheckBox{}; ///< elements 0 to 3 stored

    qint16 lowThresh = 0;   ///< stored, kept for other versions of the store
    qint16 highThresh = 50; ///< stored
    int gBrightness = 16;   ///< stored
    int gContrast = 16;     ///< stored

    bool gSearchOn = false;    ///< the metadata search filter is requested
    qint16 gSlideShowMode = 0; ///< 0 current folder, 1 selected images, 2 photo album
    QString gsNewFileName;     ///< result of the rename dialog

    qint16 gPreviewWidth = 0;  ///< width of the information panel, fixed at start-up
    qint16 gTagsBoxTop = 0;    ///< top of the description box inside the panel
    qint16 gTagsBoxHeight = 0; ///< its height, kept in step with the pane by the layout

    // The folder listing's own counters.
    int gThumbnailCount = 0;
    int gBrowsedCount = 0;
    bool gBrowseCancelled = false;
};

BrowserGlobals& globals();

/// Gives the product text, the company text and the image file pattern their values.
void InitGlobals(BrowserGlobals& g = globals());

/// The program's version as major.minor.revision ("5.2.0").
QString ProgramVersionText();

/// The main window's caption: product text, one blank, the version, 15 blanks, company text.
QString MainWindowCaption(const BrowserGlobals& g = globals());

/// The user's home folder with a trailing "/": where the desktop default "C:\" points.
QString HomeFolder();

} // namespace browser
