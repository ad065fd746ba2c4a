#include "browser/find/frmLocate.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

namespace browser::find {

namespace {

// A folder of many hits still shows them as they come, a screenful or so at a time.
constexpr qsizetype kLinesPerStep = 512;

} // namespace

frmLocate::frmLocate(const QString& startFolder, std::function<void()> exitProgram, QWidget* parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Find Files"));
    buildControls();
    buildMenu(std::move(exitProgram));
    setFolder(startFolder);
}

void frmLocate::buildControls()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);

    auto* frame3 = new QGroupBox(QStringLiteral("Search"), central);
    auto* searchGrid = new QGridLayout(frame3);
    m_text1 = new QLineEdit(frame3);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_check1 = new QCheckBox(QStringLiteral("Include Sub Directories"), frame3);
    m_check1->setChecked(true);
    m_cmdAction[0] = new QPushButton(QStringLiteral("&Find Files"), frame3);
    m_cmdAction[0]->setEnabled(false);
    m_cmdAction[1] = new QPushButton(QStringLiteral("Cancel"), frame3);
    searchGrid->addWidget(new QLabel(QStringLiteral("Search String:"), frame3), 0, 0);
    searchGrid->addWidget(m_text1, 0, 1);
    searchGrid->addWidget(m_check1, 1, 1);
    searchGrid->addWidget(m_cmdAction[0], 0, 2);
    searchGrid->addWidget(m_cmdAction[1], 1, 2);
    connect(m_text1, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!text.isEmpty())
            m_cmdAction[0]->setEnabled(true);
    });
    connect(m_text1, &QLineEdit::returnPressed, this, &frmLocate::startSearch);
    connect(m_cmdAction[0], &QPushButton::clicked, this, &frmLocate::startSearch);
    connect(m_cmdAction[1], &QPushButton::clicked, this, &frmLocate::cancel);

    auto* frame2 = new QGroupBox(QStringLiteral("Search  Folders"), central);
    auto* folderGrid = new QGridLayout(frame2);
    m_drive1 = new QComboBox(frame2);
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        m_drive1->addItem(volume.rootPath());
    m_folders = new QFileSystemModel(this);
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_folders->setRootPath(QStringLiteral("/"));
    m_dir1 = new QTreeView(frame2);
    m_dir1->setModel(m_folders);
    for (int column = 1; column < m_folders->columnCount(); ++column)
        m_dir1->hideColumn(column);
    folderGrid->addWidget(new QLabel(QStringLiteral("Drive to Search:"), frame2), 0, 0);
    folderGrid->addWidget(m_drive1, 1, 0);
    folderGrid->addWidget(new QLabel(QStringLiteral("Folders to Search:"), frame2), 2, 0);
    folderGrid->addWidget(m_dir1, 3, 0);
    connect(m_drive1, &QComboBox::activated, this, &frmLocate::onDriveChosen);
    // The folders load in the background: the chosen one comes into sight as its parents arrive.
    connect(m_folders, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
        if (m_folder.startsWith(loaded) && m_dir1->currentIndex().isValid())
            m_dir1->scrollTo(m_dir1->currentIndex());
    });
    connect(m_dir1, &QTreeView::clicked, this, [this](const QModelIndex& index) {
        setFolder(m_folders->filePath(index));
        startSearch();
    });

    auto* frame1 = new QGroupBox(QStringLiteral("Files Found"), central);
    auto* foundLayout = new QVBoxLayout(frame1);
    m_list1 = new QListWidget(frame1);
    m_list1->setUniformItemSizes(true);
    foundLayout->addWidget(m_list1);
    m_status = new QLabel(central);

    layout->addWidget(frame3);
    layout->addWidget(frame2);
    layout->addWidget(frame1, 1);
    layout->addWidget(m_status);
    setCentralWidget(central);
}

void frmLocate::buildMenu(std::function<void()> exitProgram)
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    connect(file->addAction(QStringLiteral("E&xit")), &QAction::triggered, this, [this, exitProgram] {
        // A running search ends with the program, not after it.
        cancel();
        if (exitProgram)
            exitProgram();
    });
}

void frmLocate::onDriveChosen(int index)
{
    setFolder(m_drive1->itemText(index));
    startSearch();
}

void frmLocate::setSearchText(const QString& text)
{
    m_text1->setText(text);
}

void frmLocate::setFolder(const QString& folder)
{
    m_folder = folder;
    const QModelIndex index = m_folders->index(folder);
    if (index.isValid()) {
        m_dir1->setCurrentIndex(index);
        m_dir1->scrollTo(index);
    }
}

void frmLocate::setIncludeSubfolders(bool on)
{
    m_check1->setChecked(on);
}

QString frmLocate::statusText() const
{
    return m_status->text();
}

void frmLocate::showFound(const QStringList& lines, const QString& folder)
{
    m_list1->addItems(lines);
    if (!folder.isNull())
        m_status->setText(folder);
}

void frmLocate::logSearch() const
{
    if (!lcFind().isDebugEnabled())
        return;
    for (int i = 0; i < m_list1->count(); ++i)
        qCDebug(lcFind).noquote() << "found:" << m_list1->item(i)->text();
    qCDebug(lcFind).noquote() << "search ended:" << m_status->text();
}

void frmLocate::stopWaiting()
{
    unsetCursor();
    m_searching = false;
}

void frmLocate::searchEnded(const FileSearch::Result& result)
{
    if (!result.summary.isEmpty())
        m_status->setText(result.summary);
    logSearch();
    stopWaiting();
}

void frmLocate::cancel()
{
    if (!m_searching)
        return;
    // Nothing more of the search reaches the window: what it shows now is what it found.
    m_search.cancel();
    logSearch();
    stopWaiting();
}

void frmLocate::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && m_searching) {
        cancel();
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void frmLocate::closeEvent(QCloseEvent* event)
{
    cancel();
    QMainWindow::closeEvent(event);
}

void frmLocate::startSearch()
{
    // The search before, if any, ends quietly: its lines would mix with this one's.
    m_search.cancel();
    stopWaiting();
    m_searching = true;
    m_list1->clear();
    setCursor(Qt::WaitCursor);
    const QString folder = m_folder;
    const QString searchString = m_text1->text();
    const bool subfolders = m_check1->isChecked();
    // The work only hands lines and folder names over; the window takes them in on its own
    // thread, in the order the search found them.
    auto work = [this, folder, searchString, subfolders](const platform::jobs::JobControl& control) {
        QStringList pending;
        const auto handOver = [this, &control, &pending](const QString& folderStarted) {
            control.deliver(
                [this, lines = std::exchange(pending, {}), folderStarted] { showFound(lines, folderStarted); });
        };
        FileSearch::Hooks hooks;
        hooks.folderStarted = handOver;
        hooks.cancelled = [&control] { return control.cancelled(); };
        hooks.hit = [&pending, &handOver](const QString& line) {
            pending.append(line);
            if (pending.size() >= kLinesPerStep)
                handOver(QString());
        };
        FileSearch::Result result = FileSearch::run(folder, searchString, subfolders, hooks);
        if (!pending.isEmpty())
            handOver(QString());
        return result;
    };
    m_search.start(std::move(work), [this](const FileSearch::Result& result) { searchEnded(result); });
}

} // namespace browser::find
