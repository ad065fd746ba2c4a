#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace metadata {

/// The metadata text editor: the whole keyword text of one file edited as free text and
/// written back into the file's description. "&Updata Metadata" updates the file in place
/// (its pixels and every other field untouched) and says so when the file cannot be
/// written; "&Done" closes without asking, dropping edits that were not written.
class frmToolTagEdit : public QDialog
{
    Q_OBJECT

public:
    /// Opens on the main window's current file; `jpegQuality` is the program's setting.
    frmToolTagEdit(const QString& currentFile, const QString& productName, int jpegQuality, QWidget* parent = nullptr);

    /// The window state kept from loading for the save: format code, quality factor, bits
    /// per pixel and the multipage flag.
    struct SaveState
    {
        int formatCode = 0;
        int quality = 0;
        int bitsPerPixel = 0;
        int multipage = 0;
    };
    const SaveState& saveState() const { return m_state; }

    /// The work of "&Updata Metadata"; false when the file could not be written.
    bool SaveEditorMetadata();

private:
    void buildWindow();
    void LoadEditorImage();
    QString GetEditedText() const;

    QString m_file;
    bool m_taggable = false;
    QString m_loadedText; ///< the description as loaded, normalised
    QString m_loadedView; ///< what the box showed for it
    SaveState m_state;

    QLabel* LEAD1 = nullptr;
    QLineEdit* txtPreviewFile = nullptr;
    QPlainTextEdit* txtTags = nullptr;
    QPushButton* cmdAddTag = nullptr;
    QPushButton* cmdAddTagClose = nullptr;
};

} // namespace metadata
