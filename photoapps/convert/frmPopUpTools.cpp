/*
 * Builds the batch log window: it copies the log's text so far into a read-only box, then appends
 * each line the log reports.
 */
#include "photoapps/convert/frmPopUpTools.h"

#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "photoapps/convert/ConversionLog.h"
#include "platform/ui/TextBoxes.h"

namespace photoapps::convert {

frmPopUpTools::frmPopUpTools(const ConversionLog& log, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Batch Conversion Dialog"));
    auto* layout = new QVBoxLayout(this);
    m_txtComment = new platform::PlainTextBox(this);
    m_txtComment->setObjectName(QStringLiteral("txtComment"));
    m_txtComment->setReadOnly(true);
    m_txtComment->setPlainText(log.text());
    m_progPopUp = new QProgressBar(this);
    m_progPopUp->setObjectName(QStringLiteral("progPopUp"));
    auto* done = new QPushButton(QStringLiteral("&Done"), this);
    done->setObjectName(QStringLiteral("cmdDone"));
    layout->addWidget(m_txtComment);
    layout->addWidget(m_progPopUp);
    layout->addWidget(done);
    // Delete-on-close is not set here, so closing merely hides the dialog and the box keeps
    // collecting lines.
    connect(done, &QPushButton::clicked, this, &QDialog::close);
    // With the dialog as context object, the connection ends with it, so the lambda is not called
    // on a destroyed window.
    connect(&log, &ConversionLog::lineAdded, this,
            [this](const QString& line) { m_txtComment->appendPlainText(line); });
    resize(520, 360);
}

} // namespace photoapps::convert
