#include "metadata/editor/frmToolTagEdit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "files/FileTypes.h"
#include "metadata/editor/TagEditor.h"
#include "platform/imaging/headers/ImageInfo.h"
#include "platform/imaging/thumbnails/Thumbnailer.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/TextBoxes.h"

namespace metadata {

namespace {

const QString kProgramTitle = QStringLiteral("Lumora Explorer");

// Twips as the window was laid out, at 15 twips per pixel.
constexpr int px(int twips)
{
    return twips / 15;
}

} // namespace

frmToolTagEdit::frmToolTagEdit(const QString& currentFile, const QString& productName, int jpegQuality, QWidget* parent)
    : QDialog(parent)
    , m_file(currentFile)
    , m_taggable(files::IsTaggableImage(currentFile))
{
    setObjectName(QStringLiteral("frmToolTagEdit"));
    setModal(true);
    buildWindow();
    if (!m_taggable)
        platform::messageBoxes().inform(this, kProgramTitle,
                                        QStringLiteral("Phot file type does not support Metadata"));
    setWindowTitle(productName + QStringLiteral("  Edit Photo Metadata Tool"));
    m_state.quality = jpegQuality;
    LoadEditorImage();
}

void frmToolTagEdit::buildWindow()
{
    resize(px(7305), px(7020));
    auto* Frame1 = new QGroupBox(QStringLiteral("Photo Preview"));
    LEAD1 = new QLabel;
    LEAD1->setObjectName(QStringLiteral("LEAD1"));
    LEAD1->setFrameShape(QFrame::Box);
    LEAD1->setAlignment(Qt::AlignCenter);
    LEAD1->setFixedSize(px(6615), px(2895));
    txtPreviewFile = new QLineEdit;
    txtPreviewFile->setObjectName(QStringLiteral("txtPreviewFile"));
    txtPreviewFile->setReadOnly(true);
    auto* previewLayout = new QVBoxLayout(Frame1);
    previewLayout->addWidget(LEAD1, 0, Qt::AlignHCenter);
    previewLayout->addWidget(txtPreviewFile);

    auto* Frame2 = new QGroupBox(QStringLiteral("Photo Metadata Text Editor"));
    txtTags = new platform::PlainTextBox;
    txtTags->setObjectName(QStringLiteral("txtTags"));
    auto* editorLayout = new QVBoxLayout(Frame2);
    editorLayout->addWidget(txtTags);

    cmdAddTag = new QPushButton(QStringLiteral("&Updata Metadata"));
    cmdAddTagClose = new QPushButton(QStringLiteral("&Done"));
    cmdAddTag->setObjectName(QStringLiteral("cmdAddTag"));
    cmdAddTagClose->setObjectName(QStringLiteral("cmdAddTagClose"));
    cmdAddTag->setAutoDefault(false);
    cmdAddTagClose->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdAddTag);
    buttons->addWidget(cmdAddTagClose);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2, 1);
    layout->addLayout(buttons);

    connect(cmdAddTag, &QPushButton::clicked, this, [this] { SaveEditorMetadata(); });
    connect(cmdAddTagClose, &QPushButton::clicked, this, &QDialog::reject);
}

void frmToolTagEdit::LoadEditorImage()
{
    txtPreviewFile->setText(m_file);
    if (!m_taggable)
        return;
    const platform::imaging::Thumbnail preview = platform::imaging::MakeThumbnail(m_file, LEAD1->size());
    if (preview.status == platform::imaging::ThumbnailStatus::Loaded)
        LEAD1->setPixmap(QPixmap::fromImage(preview.image));
    if (const auto info = platform::imaging::ReadImageInfo(m_file)) {
        m_state.formatCode = info->formatCode;
        m_state.bitsPerPixel = info->bitsPerPixel;
    }
    m_state.multipage = 0;
    m_loadedText = LoadEditorText(m_file);
    txtTags->setPlainText(m_loadedText);
    m_loadedView = txtTags->toPlainText();
}

QString frmToolTagEdit::GetEditedText() const
{
    // The box shows a lone CR (old Mac line ends, other software) as a line break of its
    // own; text the user left as it was is written back exactly as it was loaded, so an
    // update never joins or splits keyword lines behind the user's back.
    const QString shown = txtTags->toPlainText();
    if (m_taggable && shown == m_loadedView)
        return m_loadedText;
    return EditedTextFromBox(shown);
}

bool frmToolTagEdit::SaveEditorMetadata()
{
    if (!m_taggable)
        return false;
    // The update rewrites the description in place, so the quality factor is never used
    // to encode the picture again; the state is kept as the window has always kept it.
    if (files::IsPngFile(m_file))
        m_state.quality = 2;
    QString error;
    if (SaveEditorText(m_file, GetEditedText(), &error))
        return true;
    platform::messageBoxes().inform(
        this, kProgramTitle,
        QStringLiteral("The metadata of %1 could not be updated; the file is unchanged.\n%2").arg(m_file, error));
    return false;
}

} // namespace metadata
