#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

#include "browser/listing/ImagingBridge.h"

namespace browser {

/// One line printed on the information panel, its top-left corner in panel pixels.
struct PanelLine
{
    QString text;
    int x = 0;
    int y = 0;
    bool bold = false;
    int points = 8;
};

/// Everything the information panel `picPreview` shows for one call of the painters.
struct PanelContent
{
    QString title;    ///< lblPreviewTitle
    int typeIcon = 0; ///< imlBrowser picture at (20, 20); 0 for none
    QList<PanelLine> lines;
    bool showPicture = false; ///< LEAD1 shows the file's picture
    QString picturePath;
    QString descriptionText; ///< txtImageDescriptionTags
    bool showDescription = false;
    QString commentText; ///< txtComment
    bool showComment = false;
};

/// What the panel reads from a file; tests give their own.
struct PanelReaders
{
    std::function<std::optional<PictureInfo>(const QString&)> pictureInfo;
    std::function<QString(const QString&)> keywordText;
    std::function<QString(const QString&)> dateTaken;
    std::function<QString(const QString&)> generalTags;
    std::function<QString(const QString&)> cameraExif;
    std::function<QString(const QString&)> gpsExif;
    std::function<QString(const QString&)> dicomTags;

    static PanelReaders standard();
};

/// The module texts that persist between calls.
struct PanelMemory
{
    QString gsFormatLine;
    QString gsDimensionLine;
};

/// The background with the title: the file-name part of text; the description box hidden.
PanelContent PaintInfoPanelBackground(const QString& text);

/// The panel describing one file. memory carries gsFormatLine and gsDimensionLine.
PanelContent ShowFileInformation(const QString& path, const PanelReaders& readers, PanelMemory& memory);

/// One file read for the panel, off the window's thread: what it shows, the module texts
/// as they stand after it, and its preview picture (null when none is shown).
struct PanelRead
{
    PanelContent content;
    PanelMemory memory;
    QImage picture;
};

/// ShowFileInformation with the standard readers, and the preview picture fitted in box.
PanelRead ReadPanel(const QString& path, PanelMemory memory, QSize box);

} // namespace browser
