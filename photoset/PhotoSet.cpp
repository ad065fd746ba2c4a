/*
 * Builds a widget that offers three sources of photo files, shows how many files each holds and
 * lists the chosen one with sizes and dates. A click or stored settings go through setOptions(),
 * which sets the buttons and then has ShowPhotoSet() list the first one that is on.
 * FillPhotoSetList() fills the table and the working list, then emits photoSetShown().
 * CountPhotoSets() has to run before the selection can list anything, because that source is read
 * from the snapshot it takes.
 */
#include "photoset/PhotoSet.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>

#include "photoset/PhotoSources.h"
#include "platform/text/GeneralDate.h"

namespace photoset {

// Index i stands for the same source in m_options, m_counts and the source arguments of the other
// methods. The sources object is held by reference and must outlive the widget.
PhotoSet::PhotoSet(const PhotoSources& sources, PhotoSetCaptions captions, QWidget* parent)
    : QWidget(parent)
    , m_sources(sources)
    , m_captions(std::move(captions))
{
    auto* grid = new QGridLayout(this);
    const QString optionNames[3]
        = {QStringLiteral("optCurrentDir"), m_captions.secondOptionName, QStringLiteral("optSelectList")};
    const QString optionCaptions[3] = {m_captions.currentOption, m_captions.secondOption, m_captions.albumOption};
    const char* countNames[3] = {"txtCurrentFiles", "txtSelectedImages", "txtExportList"};
    for (int i = 0; i < 3; ++i) {
        m_options[i] = new QRadioButton(optionCaptions[i], this);
        m_options[i]->setObjectName(optionNames[i]);
        // Exclusivity by hand: stored settings may switch every option off.
        m_options[i]->setAutoExclusive(false);
        // setChecked() does not emit clicked, so setOptions() can set the buttons without coming
        // back here. With exclusivity off, clicking an option that is on first toggles it off;
        // chooseSource() turns it on again.
        connect(m_options[i], &QRadioButton::clicked, this, [this, i] { chooseSource(i); });
        m_counts[i] = new QLineEdit(this);
        m_counts[i]->setObjectName(QLatin1String(countNames[i]));
        m_counts[i]->setReadOnly(true);
        grid->addWidget(m_options[i], i, 0);
        grid->addWidget(new QLabel(QStringLiteral("Total Files"), this), i, 1);
        grid->addWidget(m_counts[i], i, 2);
    }
    m_lvDataSet = new QTreeWidget(this);
    m_lvDataSet->setObjectName(QStringLiteral("lvDataSet"));
    m_lvDataSet->setRootIsDecorated(false);
    m_lvDataSet->setStyleSheet(QStringLiteral("QTreeView::item { border: 1px solid #d0d0d0; }"));
    grid->addWidget(m_lvDataSet, 3, 0, 1, 3);
    m_txtTotalFiles = new QLineEdit(this);
    m_txtTotalFiles->setObjectName(QStringLiteral("txtTotalFiles"));
    m_txtTotalFiles->setReadOnly(true);
    grid->addWidget(new QLabel(QStringLiteral("Total Files:"), this), 4, 1);
    grid->addWidget(m_txtTotalFiles, 4, 2);
    setUpColumns();
}

void PhotoSet::CountPhotoSets()
{
    m_counts[0]->setText(QString::number(m_sources.listedFiles().size()));
    m_counts[2]->setText(QString::number(m_sources.albumFiles().size()));
    m_selectedImages = m_sources.selectedFiles();
    // Counts the same snapshot that ShowPhotoSet() lists, so the two agree even if the selection
    // changes later.
    m_counts[1]->setText(QString::number(m_selectedImages.size()));
}

void PhotoSet::ShowPhotoSet()
{
    setUpColumns();
    m_lvDataSet->clear();
    switch (chosenSource()) {
    case 0:
        FillPhotoSetList(m_sources.listedFiles());
        break;
    case 1:
        FillPhotoSetList(m_selectedImages);
        break;
    case 2:
        FillPhotoSetList(m_sources.albumFiles());
        break;
    default:
        return;
    }
}

void PhotoSet::FillPhotoSetList(const QStringList& list)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The total covers the full list: if keepOutOfWorkingList rejects 2 of 10 paths, the table and
    // total show 10 and the working list holds 8.
    m_txtTotalFiles->setText(QString::number(list.size()));
    m_workingList.clear();
    QList<QTreeWidgetItem*> rows;
    for (const QString& path : list) {
        if (!m_captions.keepOutOfWorkingList || !m_captions.keepOutOfWorkingList(path))
            m_workingList << path;
        // A missing or unreadable file shows blank size and date; the listing goes on.
        const QFileInfo info(path);
        const bool known = info.exists();
        auto* row
            = new QTreeWidgetItem(QStringList{path, known ? QString::number(info.size()) : QString(),
                                              known ? platform::FormatGeneralDate(info.lastModified()) : QString()});
        row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        rows << row;
    }
    m_lvDataSet->addTopLevelItems(rows);
    QApplication::restoreOverrideCursor();
    // Comes last, so that slots find the working list complete and the wait cursor set above
    // already undone.
    emit photoSetShown();
}

void PhotoSet::setUpColumns()
{
    m_lvDataSet->setColumnCount(3);
    m_lvDataSet->setHeaderLabels({QStringLiteral("File"), QStringLiteral("Size"), m_captions.dateTitle});
    m_lvDataSet->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    // Widths from the view's width W: W / 2 + 200, W / 6 and W / 4 + 300 twips (15 a pixel).
    const int w = m_lvDataSet->width();
    // The divisions are integer ones: w = 600 gives 300 + 13 = 313, 100 and 150 + 20 = 170 pixels.
    m_lvDataSet->setColumnWidth(0, w / 2 + 200 / 15);
    m_lvDataSet->setColumnWidth(1, w / 6);
    m_lvDataSet->setColumnWidth(2, w / 4 + 300 / 15);
}

void PhotoSet::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    setUpColumns();
}

// Several options may be on; the lowest index wins, so setOptions(true, false, true) lists source
// 0.
int PhotoSet::chosenSource() const
{
    for (int i = 0; i < 3; ++i)
        if (m_options[i]->isChecked())
            return i;
    return -1;
}

// The range test runs before the array access, so the -1 of chosenSource() gives false.
bool PhotoSet::optionOn(int source) const
{
    return source >= 0 && source < 3 && m_options[source]->isChecked();
}

// A source outside 0 to 2, such as -1, matches no comparison, so every option goes off and the
// table is left empty.
void PhotoSet::chooseSource(int source)
{
    setOptions(source == 0, source == 1, source == 2);
}

void PhotoSet::setOptions(bool current, bool selected, bool album)
{
    const bool on[3] = {current, selected, album};
    for (int i = 0; i < 3; ++i)
        m_options[i]->setChecked(on[i]);
    ShowPhotoSet();
}

QString PhotoSet::totalFilesText() const
{
    return m_txtTotalFiles->text();
}

QString PhotoSet::countText(int source) const
{
    return source >= 0 && source < 3 ? m_counts[source]->text() : QString();
}

} // namespace photoset
