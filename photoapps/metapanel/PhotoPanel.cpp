/*
 * Shows a set of photos beside a preview of one of them, and runs keyword writes over the set.
 * m_previewFile is the shared state: load() and rowClicked() set it, ShowPreview() draws from it,
 * and runPhotos() returns it alone when the preview option is on. runWrite() passes the chosen
 * paths to WriteKeywordsInto, moves the progress bar from its callback and then refreshes the
 * preview. The rows of the photo set's tree are the list of photos, with the path in column 0.
 */
#include "photoapps/metapanel/PhotoPanel.h"

#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "files/FileTypes.h"
#include "files/PathHelpers.h"
#include "metadata/keywords/KeywordText.h"
#include "metadata/keywords/KeywordTextFile.h"
#include "photoset/PhotoSet.h"
#include "platform/imaging/Image.h"
#include "platform/ui/TextBoxes.h"

namespace photoapps::metapanel {

namespace {

photoset::PhotoSetCaptions setCaptions()
{
    photoset::PhotoSetCaptions captions;
    captions.secondOptionName = QStringLiteral("optSearchList");
    captions.secondOption = QStringLiteral("Selected Photos in Folder");
    captions.dateTitle = QStringLiteral("Date");
    return captions;
}

} // namespace

PhotoPanel::PhotoPanel(const photoset::PhotoSources& sources, PanelCaptions captions, QWidget* parent)
    : QWidget(parent)
    , m_captions(std::move(captions))
{
    auto* layout = new QHBoxLayout(this);
    auto* fraDataSet = new QGroupBox(QStringLiteral("Photos"), this);
    fraDataSet->setObjectName(QStringLiteral("fraDataSet"));
    auto* setLayout = new QVBoxLayout(fraDataSet);
    auto* fraDataSets = new QGroupBox(m_captions.setFrame, fraDataSet);
    fraDataSets->setObjectName(QStringLiteral("fraDataSets"));
    auto* setsLayout = new QVBoxLayout(fraDataSets);
    m_photoSet = new photoset::PhotoSet(sources, setCaptions(), fraDataSets);
    setsLayout->addWidget(m_photoSet);
    // Without the option m_optPreview stays null, which previewOnly() reads as off.
    if (m_captions.previewOption) {
        m_optPreview = new QRadioButton(QStringLiteral("Preview Photo"), fraDataSets);
        m_optPreview->setObjectName(QStringLiteral("optPreview"));
        // An auto-exclusive radio button cannot be unchecked by clicking it again. Turning that
        // off lets this one work as an on/off switch.
        m_optPreview->setAutoExclusive(false);
        setsLayout->addWidget(m_optPreview);
    }
    setLayout->addWidget(fraDataSets);
    m_progress = new QProgressBar(fraDataSet);
    m_progress->setObjectName(m_captions.progressName);
    m_progress->hide();
    setLayout->addWidget(m_progress);
    layout->addWidget(fraDataSet, 3);
    layout->addWidget(buildPreview(), 2);
    connect(m_photoSet->dataSet(), &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { rowClicked(item->text(0)); });
}

QWidget* PhotoPanel::buildPreview()
{
    auto* frame = new QGroupBox(QStringLiteral("Preview Photo"), this);
    frame->setObjectName(QStringLiteral("Frame4"));
    auto* layout = new QVBoxLayout(frame);
    m_LEAD1 = new QLabel(frame);
    m_LEAD1->setObjectName(QStringLiteral("LEAD1"));
    m_LEAD1->setMinimumSize(200, 150);
    m_LEAD1->setAlignment(Qt::AlignCenter);
    m_fileBox = new QLineEdit(frame);
    m_fileBox->setObjectName(m_captions.fileBoxName);
    m_fileBox->setReadOnly(true);
    m_txtImageSize = new QLineEdit(frame);
    m_txtImageSize->setObjectName(QStringLiteral("txtImageSize"));
    m_txtImageSize->setReadOnly(true);
    m_txtTags = new platform::PlainTextBox(frame);
    m_txtTags->setObjectName(QStringLiteral("txtTags"));
    m_txtTags->setReadOnly(true);
    layout->addWidget(m_LEAD1, 1);
    layout->addWidget(m_fileBox);
    layout->addWidget(m_txtImageSize);
    layout->addWidget(new QLabel(QStringLiteral("Photo Metadata"), frame));
    layout->addWidget(m_txtTags, 1);
    return frame;
}

void PhotoPanel::load(const QString& currentFile)
{
    m_photoSet->chooseSource(0);
    m_photoSet->CountPhotoSets();
    // The file must be set before ShowPreview(), which takes no argument and reads the member.
    m_previewFile = currentFile;
    ShowPreview();
}

void PhotoPanel::ShowPreview()
{
    // Picture and size are hidden first and shown again only after a successful load. A file that
    // exists but cannot be loaded as an image therefore still gets its name and keyword text,
    // without a stale picture above them.
    m_LEAD1->hide();
    m_txtImageSize->hide();
    if (m_previewFile.isEmpty() || !QFileInfo::exists(m_previewFile))
        return;
    platform::imaging::Image image;
    if (image.load(m_previewFile)) {
        // The picture is fitted inside the label with its proportions kept: 3000 x 1500 pixels in
        // a label of 200 x 150 become 200 x 100.
        m_LEAD1->setPixmap(
            QPixmap::fromImage(image.pixels().scaled(m_LEAD1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        m_LEAD1->show();
        m_txtImageSize->setText(
            m_captions.sizePrefix
            + QStringLiteral("%1 X %2 X %3").arg(image.width()).arg(image.height()).arg(image.bitsPerPixel()));
        m_txtImageSize->show();
    }
    m_fileBox->setText(files::FileNameOfPath(m_previewFile));
    // Cleared before the type test, so a photo that cannot hold keywords does not show the text of
    // the previous one.
    m_txtTags->clear();
    if (files::IsTaggableImage(m_previewFile)) {
        QString text = metadata::ReadKeywordText(m_previewFile);
        m_txtTags->setPlainText(metadata::NormalizeKeywordText(text));
    }
}

void PhotoPanel::rowClicked(const QString& path)
{
    // A click on a row that is not taggable changes nothing, and the earlier preview stays.
    if (!files::IsTaggableImage(path))
        return;
    m_previewFile = path;
    ShowPreview();
}

int PhotoPanel::photoCount() const
{
    return m_photoSet->dataSet()->topLevelItemCount();
}

QStringList PhotoPanel::runPhotos() const
{
    if (previewOnly())
        return {m_previewFile};
    QStringList rows;
    const QTreeWidget* list = m_photoSet->dataSet();
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rows << list->topLevelItem(i)->text(0);
    return rows;
}

BatchReport PhotoPanel::runWrite(const EditList& edits)
{
    // Override cursors form a stack, so this call needs exactly one restoreOverrideCursor() on the
    // way out.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QStringList photos = runPhotos();
    m_progress->setRange(0, int(photos.size()));
    m_progress->setValue(0);
    m_progress->show();
    const BatchReport report = WriteKeywordsInto(photos, edits, [this](int position) {
        // The position arrives before its photo is written, so with three photos the bar shows 1,
        // 2, 3 and is already full during the last one. The loop runs without returning to the
        // event loop, so repaint() draws the bar at once, where update() would only queue it.
        m_progress->setValue(position);
        m_progress->repaint();
    });
    m_progress->hide();
    QApplication::restoreOverrideCursor();
    // Reads the file again, so the keyword box shows what the run left in the previewed photo.
    ShowPreview();
    return report;
}

QString PhotoPanel::tagsText() const
{
    return m_txtTags->toPlainText();
}

bool PhotoPanel::previewOnly() const
{
    return m_optPreview && m_optPreview->isChecked();
}

} // namespace photoapps::metapanel
