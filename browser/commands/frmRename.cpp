/*
 * Offers the current name for editing and keeps the typed text only when the user confirms.
 * Nothing is renamed here: the text is left in newName() for the caller to act on.
 */
#include "browser/commands/frmRename.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace browser::commands {

frmRename::frmRename(const QString& currentName, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRename"));
    setWindowTitle(QStringLiteral("Rename File"));
    auto* label = new QLabel(QStringLiteral("&Enter the new filename:"), this);
    m_txtFilename = new QLineEdit(currentName, this);
    m_txtFilename->setObjectName(QStringLiteral("txtFilename"));
    label->setBuddy(m_txtFilename);
    auto* okay = new QPushButton(QStringLiteral("&Okay"), this);
    okay->setObjectName(QStringLiteral("cmdOkay"));
    // Makes Enter in the text field confirm the dialog.
    okay->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(okay, &QPushButton::clicked, this, [this] {
        // The text is taken as typed, with no trimming or check, so an empty or unchanged name
        // reaches the caller too.
        m_answer = m_txtFilename->text();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okay);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_txtFilename);
    layout->addLayout(buttons);
}

} // namespace browser::commands
