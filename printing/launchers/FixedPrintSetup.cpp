/*
 * Shows how many photos a shared print list holds and passes its buttons on to the common print
 * commands. The window copies the values but only refers to the list, so the list must outlive it.
 * The list's change signal refreshes the count, while the commands read values and list at the
 * moment they are pressed.
 */
#include "printing/launchers/FixedPrintSetup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "printing/launchers/PrintCommands.h"
#include "printing/list/PrintList.h"

namespace printing {

FixedPrintSetup::FixedPrintSetup(const QString& title, const PrintValues& values, PrintList& list, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_values(values)
    , m_list(list)
    , m_count(new QLabel(this))
{
    setWindowTitle(title);
    auto* preview = new QPushButton(QStringLiteral("Print Pre&view"), this);
    preview->setObjectName(QStringLiteral("cmdPrintPreview"));
    auto* print = new QPushButton(QStringLiteral("&Print"), this);
    print->setObjectName(QStringLiteral("cmdPrint"));
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    connect(preview, &QPushButton::clicked, this, &FixedPrintSetup::printPreview);
    connect(print, &QPushButton::clicked, this, &FixedPrintSetup::print);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(&m_list, &PrintList::changed, this, &FixedPrintSetup::showCount);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {preview, print, close})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_count);
    layout->addLayout(buttons);
    // The signal only reports later changes, so the first count is set here.
    showCount();
}

void FixedPrintSetup::printPreview()
{
    RunPrintPreview(m_values, m_list);
}

void FixedPrintSetup::print()
{
    // The result can be dropped: when a job is already running, RunPrint has told the user itself.
    RunPrint(m_values, m_list);
}

void FixedPrintSetup::showCount()
{
    m_count->setText(QStringLiteral("Photos to print: %1").arg(m_list.listCount()));
}

} // namespace printing
