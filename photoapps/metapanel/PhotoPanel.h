#pragma once

#include <QWidget>

#include "photoapps/batch/BatchLoop.h"
#include "photoapps/metapanel/PhotoKeywordWrite.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QRadioButton;

namespace photoset {
class PhotoSet;
class PhotoSources;
} // namespace photoset

namespace photoapps::metapanel {

/// How one metadata window shows the panel.
struct PanelCaptions
{
    QString setFrame;                                     ///< `fraDataSets`
    QString fileBoxName = QStringLiteral("txtFile");      ///< or "txtImageFile"
    QString sizePrefix;                                   ///< "Image Size: " in the GPS window
    bool previewOption = false;                           ///< `optPreview` "Preview Photo"
    QString progressName = QStringLiteral("progDataSet"); ///< or "ProgressBar1"
};

/// The metadata windows' shared panel: the photo set (its rows are the set), the preview of
/// one photo with its size and keyword text, and the write over the set.
class PhotoPanel : public QWidget
{
    Q_OBJECT

public:
    PhotoPanel(const photoset::PhotoSources& sources, PanelCaptions captions, QWidget* parent = nullptr);

    /// The loading steps after the window's settings: the current folder listed, the
    /// counts taken, and currentFile previewed.
    void load(const QString& currentFile);
    /// Shows previewFile: picture, size, file name and keyword text; a missing file hides
    /// the preview and leaves the texts as they were.
    void ShowPreview();
    /// A clicked row: a taggable photo becomes the previewed one.
    void rowClicked(const QString& path);

    /// The photos a run covers: the previewed photo alone with "Preview Photo" on, else the
    /// listed rows (never more than are listed).
    QStringList runPhotos() const;
    /// The number of listed photos (`txtTotalFiles`).
    int photoCount() const;
    /// The run frame: hourglass, progress, every photo of runPhotos(), then the preview
    /// again.
    BatchReport runWrite(const EditList& edits);

    photoset::PhotoSet* photoSet() const { return m_photoSet; }
    QString tagsText() const;
    bool previewOnly() const;

private:
    QWidget* buildPreview();

    PanelCaptions m_captions;
    photoset::PhotoSet* m_photoSet = nullptr;
    QString m_previewFile;
    QRadioButton* m_optPreview = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_LEAD1 = nullptr;
    QLineEdit* m_fileBox = nullptr;
    QLineEdit* m_txtImageSize = nullptr;
    QPlainTextEdit* m_txtTags = nullptr;
};

} // namespace photoapps::metapanel
