/*
 * Lets the user pick a folder, or a file, from a tree over the whole file system. The constructor
 * builds the model, tree and buttons; the tree's current index is the single record of the
 * selection, which both button handlers read. Only cmdSelect_Click writes m_answer, so closing the
 * dialog in another way leaves it empty.
 */
#include "browser/commands/frmBrowse.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace browser::commands {

frmBrowse::frmBrowse(const QString& caption, const QString& startPath, Shows shows, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBrowse"));
    setWindowTitle(caption.isEmpty() ? QStringLiteral("Browse Folder") : caption);
    m_model = new QFileSystemModel(this);
    // QDir::Hidden is not among the flags, so hidden entries stay out of the tree in both modes.
    m_model->setFilter(shows == Folders ? QDir::AllDirs | QDir::NoDotAndDotDot
                                        : QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
    m_model->setRootPath(QStringLiteral("/"));
    m_tree = new QTreeView(this);
    m_tree->setObjectName(QStringLiteral("FolderView1"));
    m_tree->setModel(m_model);
    // Column 0 holds the name; the model's further columns, such as size and date, are hidden.
    for (int column = 1; column < m_model->columnCount(); ++column)
        m_tree->hideColumn(column);
    m_tree->header()->hide();
    const QModelIndex start = m_model->index(startPath);
    // A start path the model does not know, such as a deleted folder, opens the tree without a
    // preset selection.
    if (start.isValid()) {
        m_tree->setCurrentIndex(start);
        m_tree->scrollTo(start);
    }

    auto* select = new QPushButton(QStringLiteral("&Select"), this);
    select->setObjectName(QStringLiteral("cmdSelect"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_newFolder = new QPushButton(QStringLiteral("&New Folder"), this);
    m_newFolder->setObjectName(QStringLiteral("cmdNewFolder"));
    m_newFolder->setVisible(shows == Folders);
    connect(select, &QPushButton::clicked, this, &frmBrowse::cmdSelect_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_newFolder, &QPushButton::clicked, this, &frmBrowse::cmdNewFolder_Click);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_newFolder);
    buttons->addStretch();
    buttons->addWidget(select);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tree);
    layout->addLayout(buttons);
    resize(360, 420);
}

QString frmBrowse::answerFor(const QString& selectedPath, bool isFolder)
{
    if (selectedPath.isEmpty() || !isFolder || selectedPath.endsWith(QLatin1Char('/')))
        return selectedPath;
    // "/photos" becomes "/photos/", while "/" already ends in one and was returned above.
    return selectedPath + QLatin1Char('/');
}

QString frmBrowse::selectedPath() const
{
    return m_model->filePath(m_tree->currentIndex());
}

void frmBrowse::cmdSelect_Click()
{
    const QModelIndex current = m_tree->currentIndex();
    // The answer is stored before accept() closes the dialog, so it is there for whoever reacts to
    // the closing.
    m_answer = answerFor(selectedPath(), current.isValid() && m_model->isDir(current));
    accept();
}

// A new folder under the selected one, named so that it replaces nothing.
void frmBrowse::cmdNewFolder_Click()
{
    const QModelIndex current = m_tree->currentIndex();
    if (!current.isValid())
        return;
    QString name = QStringLiteral("New Folder");
    // Counts up until the name is free: with "New Folder" and "New Folder (2)" present, the third
    // try gives "New Folder (3)".
    for (int n = 2; QFileInfo::exists(selectedPath() + QLatin1Char('/') + name); ++n)
        name = QStringLiteral("New Folder (%1)").arg(n);
    const QModelIndex created = m_model->mkdir(current, name);
    if (created.isValid())
        m_tree->setCurrentIndex(created);
}

} // namespace browser::commands
