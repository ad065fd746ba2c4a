/*
 * Builds the batch window's controls and connects them to its methods. buildControls puts the
 * photo set and the output frame on top, the tabs below them and the run row at the bottom; the
 * other build methods create one frame or page each, keep its controls in members and return it to
 * be placed. Starting values come later from Form_Load. The folder tree and its signal handlers
 * share m_shownOutputFolder: while it holds a path, the tree scrolls back to that folder whenever
 * rows change, and emptying it ends that.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include "photoapps/WidgetNames.h"
#include "photoapps/convert/frmApplicationBatchConversion.h"
#include "photoset/PhotoSet.h"
#include "platform/ui/FolderIcons.h"
#include "platform/ui/TextBoxes.h"

namespace photoapps::convert {

void frmApplicationBatchConversion::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* select = new QGroupBox(QStringLiteral("Select Photos"), this);
    auto* selectLayout = new QVBoxLayout(select);
    m_photoSet = new photoset::PhotoSet(m_sources, photoset::PhotoSetCaptions(), select);
    selectLayout->addWidget(m_photoSet);
    // The stretch factors 3 and 2 share out the width, about three fifths to the photo selection.
    top->addWidget(select, 3);
    top->addWidget(buildOutputFrame(), 2);
    layout->addLayout(top);

    auto* tabs = Named(new QTabWidget(this), "SSTab1");
    // The pages are created without a parent; the tab widget takes them over here.
    tabs->addTab(buildSaveTab(), QStringLiteral("Save Options"));
    tabs->addTab(buildStampTab(), QStringLiteral("Thumbnail Stamp"));
    tabs->addTab(buildProcessTab(), QStringLiteral("Process Image"));
    tabs->addTab(buildMetadataTab(), QStringLiteral("Add Metadata"));
    layout->addWidget(tabs);

    auto* run = new QHBoxLayout;
    m_ProgressBar1 = Named(new QProgressBar(this), "ProgressBar1");
    m_cmdStart = Named(new QPushButton(QStringLiteral("&Start"), this), "cmdStart");
    m_cmdClose = Named(new QPushButton(QStringLiteral("&Exit"), this), "cmdClose");
    run->addWidget(m_ProgressBar1, 1);
    run->addWidget(m_cmdStart);
    run->addWidget(m_cmdClose);
    layout->addLayout(run);
    // The result can be dropped, because RunBatchConversion itself shows the message when the job
    // refuses to start.
    connect(m_cmdStart, &QPushButton::clicked, this, [this] { RunBatchConversion(); });
    connect(m_cmdClose, &QPushButton::clicked, this, &frmApplicationBatchConversion::reject);
}

QWidget* frmApplicationBatchConversion::buildOutputFrame()
{
    auto* frame = new QGroupBox(QStringLiteral("Output Settings"), this);
    auto* layout = new QVBoxLayout(frame);
    auto* browse = new QGroupBox(QStringLiteral("Browse Output Folder"), frame);
    auto* browseLayout = new QVBoxLayout(browse);
    m_folders = new QFileSystemModel(this);
    m_folders->setIconProvider(platform::FolderOnlyIcons());
    // Files are left out, so a clicked row is a folder and its path can serve as the output
    // folder.
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    // The model reads folders in the background from here on, so rows can arrive after this method
    // has returned.
    m_folders->setRootPath(QStringLiteral("/"));
    m_FolderView1 = Named(new QTreeView(browse), "FolderView1");
    m_FolderView1->setModel(m_folders);
    // Column 0 is the name; the model's other columns are details that a folder picker does not
    // need.
    for (int column = 1; column < m_folders->columnCount(); ++column)
        m_FolderView1->hideColumn(column);
    m_FolderView1->setHeaderHidden(true);
    browseLayout->addWidget(m_FolderView1);
    // The model gives "/data/out" without a closing slash, and FolderView1_FolderClick makes it
    // "/data/out/"; the root "/" stays as it is.
    connect(m_FolderView1, &QTreeView::clicked, this,
            [this](const QModelIndex& index) { FolderView1_FolderClick(m_folders->filePath(index)); });
    // Folders load after the window opens, and each one that comes in (and the sort that
    // follows) moves the rows below it: the output folder is brought back into sight until
    // the user scrolls, folds a folder or picks another.
    const auto keepInSight = [this] { keepOutputFolderInSight(); };
    connect(m_folders, &QAbstractItemModel::rowsInserted, this, keepInSight);
    connect(m_folders, &QAbstractItemModel::rowsRemoved, this, keepInSight);
    connect(m_folders, &QAbstractItemModel::layoutChanged, this, keepInSight);
    // actionTriggered reports the user's own scrolling. The scrollTo calls set the bar's value
    // directly and do not send it, whereas valueChanged would fire for them too and end the
    // re-centring at once.
    connect(m_FolderView1->verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this] { m_shownOutputFolder.clear(); });
    connect(m_FolderView1, &QTreeView::collapsed, this, [this] { m_shownOutputFolder.clear(); });
    layout->addWidget(browse);
    auto* form = new QFormLayout;
    m_cboOutputType = Named(new QComboBox(frame), "cboOutputType");
    m_txtOutputDir = Named(new QLineEdit(frame), "txtOutputDir");
    // The box only shows the folder picked in the tree, which is the one the run writes
    // into: a folder typed here would be ignored while the photos went elsewhere, over
    // the originals when that is their own folder.
    m_txtOutputDir->setReadOnly(true);
    form->addRow(QStringLiteral("Image Type:"), m_cboOutputType);
    form->addRow(QStringLiteral("Output Folder:"), m_txtOutputDir);
    layout->addLayout(form);
    // A pick rebuilds the sub-format list, so a choice made there before gives way to the type's
    // default.
    connect(m_cboOutputType, &QComboBox::activated, this, [this] { FillSaveOptions(); });
    return frame;
}

// The tree opens on the output folder the window names: selected, its parents and itself
// expanded, in sight.
void frmApplicationBatchConversion::showOutputFolder(const QString& folder)
{
    // cleanPath takes off the closing "/" that an output folder carries.
    const QModelIndex index = m_folders->index(QDir::cleanPath(folder));
    // For a folder the model cannot find, m_shownOutputFolder stays empty and the tree is left
    // alone; m_outputFolder is not changed.
    if (!index.isValid())
        return;
    // Stored in the model's own spelling, because keepOutputFolderInSight compares it with another
    // filePath() result.
    m_shownOutputFolder = m_folders->filePath(index);
    m_FolderView1->setCurrentIndex(index);
    m_FolderView1->expand(index);
    // expand() opens only the folder itself; scrollTo also opens the folded parents above it.
    m_FolderView1->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void frmApplicationBatchConversion::keepOutputFolderInSight()
{
    const QModelIndex current = m_FolderView1->currentIndex();
    // Once another folder is current the paths differ, so a new pick ends the re-centring without
    // clearing anything.
    if (m_shownOutputFolder.isEmpty() || m_folders->filePath(current) != m_shownOutputFolder)
        return;
    m_FolderView1->scrollTo(current, QAbstractItemView::PositionAtCenter);
}

// The slider feeds the text box but not the other way round: a number typed in the box leaves the
// slider where it is, and the run takes the box.
QWidget* frmApplicationBatchConversion::buildSaveTab()
{
    auto* frame = new QGroupBox(QStringLiteral("Image Save Options"));
    auto* form = new QFormLayout(frame);
    m_cboSaveOptions = Named(new QComboBox(frame), "cboSaveOptions");
    m_txtQuality = Named(new QLineEdit(frame), "txtQuality");
    m_sldQuality = Named(new QSlider(Qt::Horizontal, frame), "sldQuality");
    // Form_Load clamps the starting quality to this same range.
    m_sldQuality->setRange(0, 100);
    m_sldQuality->setSingleStep(1);
    m_sldQuality->setPageStep(5);
    m_chkOverwrite = Named(new QCheckBox(QStringLiteral("Overwrite Image"), frame), "chkOverwrite");
    // The list has a row without a label, so no lone caption is left when FillSaveOptions hides
    // it.
    form->addRow(m_cboSaveOptions);
    auto* quality = new QHBoxLayout;
    quality->addWidget(m_txtQuality);
    quality->addWidget(m_sldQuality, 1);
    form->addRow(QStringLiteral("Compression Quality:"), quality);
    form->addRow(m_chkOverwrite);
    // Only a click on the slider writes its value; seeding it does not echo back.
    auto copyValue = [this] { m_txtQuality->setText(QString::number(m_sldQuality->value())); };
    // A drag writes its value once, when the handle is let go.
    connect(m_sldQuality, &QSlider::sliderReleased, this, copyValue);
    // The signal comes before the slider takes its new value: on a page step from 50 to 55,
    // value() still says 50. The queued call runs after the change and writes 55. Moves with the
    // handle held down are skipped, since the release covers them.
    connect(m_sldQuality, &QSlider::actionTriggered, this, [this, copyValue](int) {
        if (!m_sldQuality->isSliderDown())
            QMetaObject::invokeMethod(this, copyValue, Qt::QueuedConnection);
    });
    return frame;
}

QWidget* frmApplicationBatchConversion::buildStampTab()
{
    auto* frame = new QGroupBox(QStringLiteral("Save Stamp Options"));
    auto* form = new QFormLayout(frame);
    m_chkStamp = Named(new QCheckBox(QStringLiteral("Save Thumbnail Stamp"), frame), "chkStamp");
    m_txtStampWidth = Named(new QLineEdit(frame), "txtStampWidth");
    m_txtStampHeight = Named(new QLineEdit(frame), "txtStampHeight");
    // The index carries the meaning, not the place in the form: photoChoices reads [0] as 8 bits,
    // and Form_Load turns [1] on. The shared parent makes the two buttons exclude each other.
    m_optStampBits[1] = Named(new QRadioButton(QStringLiteral("24 Bit Image"), frame), "optStampBits1");
    m_optStampBits[0] = Named(new QRadioButton(QStringLiteral("8-Bit Image"), frame), "optStampBits0");
    form->addRow(m_chkStamp);
    form->addRow(QStringLiteral("Stamp Width:"), m_txtStampWidth);
    form->addRow(QStringLiteral("Stamp Height:"), m_txtStampHeight);
    form->addRow(m_optStampBits[1]);
    form->addRow(m_optStampBits[0]);
    return frame;
}

QWidget* frmApplicationBatchConversion::buildProcessTab()
{
    auto* frame = new QGroupBox(QStringLiteral("Image Prosessing Function"));
    auto* grid = new QGridLayout(frame);
    m_cboImageProcess = Named(new QComboBox(frame), "cboImageProcess");
    m_lblProcess = Named(new QLabel(frame), "lblProcess");
    m_txtProcess = Named(new QLineEdit(frame), "txtProcess");
    m_lblProcessText = Named(new QLabel(frame), "lblProcessText");
    // Its text is fixed and only its visibility changes, while lblProcess takes its text from the
    // chosen function.
    m_lblProcess1 = Named(new QLabel(QStringLiteral("Height:"), frame), "lblProcess1");
    m_txtProcess1 = Named(new QLineEdit(frame), "txtProcess1");
    const char* resizeCaptions[3] = {"Resize", "Resample", "Bicubic"};
    auto* methods = new QHBoxLayout;
    // The index is the resizeOption value photoChoices reports, so the order of the captions must
    // stay. The common parent lets only one button be on at a time.
    for (int i = 0; i < 3; ++i) {
        m_optResize[i] = new QRadioButton(QLatin1String(resizeCaptions[i]), frame);
        m_optResize[i]->setObjectName(QStringLiteral("optResize%1").arg(i));
        methods->addWidget(m_optResize[i]);
    }
    m_chkAspectRatio = Named(new QCheckBox(QStringLiteral("Maintain Aspect Ratio"), frame), "chkAspectRatio");
    m_txtFilePrefix = Named(new QLineEdit(frame), "txtFilePrefix");
    m_txtFileSuffix = Named(new QLineEdit(frame), "txtFileSuffix");
    grid->addWidget(new QLabel(QStringLiteral("Image Function to Perform:"), frame), 0, 0);
    grid->addWidget(m_cboImageProcess, 0, 1);
    // Rows 1 to 5 come and go with the chosen function through cboImageProcess_Click; the prefix
    // and suffix rows below stay visible.
    grid->addWidget(m_lblProcess, 1, 0);
    grid->addWidget(m_txtProcess, 1, 1);
    grid->addWidget(m_lblProcessText, 2, 1);
    grid->addWidget(m_lblProcess1, 3, 0);
    grid->addWidget(m_txtProcess1, 3, 1);
    grid->addLayout(methods, 4, 1);
    grid->addWidget(m_chkAspectRatio, 5, 1);
    grid->addWidget(new QLabel(QStringLiteral("Add Filename Prefix:"), frame), 6, 0);
    grid->addWidget(m_txtFilePrefix, 6, 1);
    grid->addWidget(new QLabel(QStringLiteral("Add Filename Suffix:"), frame), 7, 0);
    grid->addWidget(m_txtFileSuffix, 7, 1);
    // activated also comes when the same entry is picked again, which sets the resize defaults
    // anew.
    connect(m_cboImageProcess, &QComboBox::activated, this, [this] { cboImageProcess_Click(); });
    return frame;
}

// The tick and the text reach the run through photoChoices, so an edit made during a run can still
// count for later photos. Taking the tick off neither clears nor locks the text.
QWidget* frmApplicationBatchConversion::buildMetadataTab()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    m_chkComment = Named(new QCheckBox(QStringLiteral("Add Image Metadata"), page), "chkComment");
    m_txtComment = Named(new platform::PlainTextBox(page), "txtComment");
    layout->addWidget(m_chkComment);
    layout->addWidget(m_txtComment);
    layout->addWidget(new QLabel(QStringLiteral("(TIFF, JPEG, GIF, and PNG) - Only"), page));
    return page;
}

} // namespace photoapps::convert
