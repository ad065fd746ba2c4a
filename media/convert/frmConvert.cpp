/*
 * Runs one conversion behind a modal progress window. run() has Form_Load() connect the control's
 * signals and start it, and enters the modal loop only after a start that worked; the signals then
 * fill the label and the bar or close the window. Closing goes through done(), which detaches from
 * the control before stopping it.
 */
#include "media/convert/frmConvert.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "media/common/MediaErrors.h"
#include "media/convert/ConvertLogic.h"
#include "platform/media/common/Guarded.h"

namespace media {

using namespace platform::media;

frmConvert::frmConvert(QWidget* parent)
    : QDialog(parent)
    , m_description(new QLineEdit(this))
    , m_status(new QLabel(this))
    , m_progress(new QProgressBar(this))
{
    setObjectName(QStringLiteral("frmConvert"));
    setWindowTitle(convert::ProgressCaption());
    m_description->setObjectName(QStringLiteral("txtDescription"));
    m_description->setReadOnly(true);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_progress->setObjectName(QStringLiteral("ctlProgress"));
    m_progress->setRange(0, 100);
    // reset() leaves the value one below the minimum, so progressValue() is -1 until the first
    // progress arrives.
    m_progress->reset();
    m_progress->setTextVisible(false);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* column = new QVBoxLayout(this);
    column->addWidget(m_description);
    column->addWidget(m_status);
    column->addWidget(m_progress);
    column->addWidget(cancel, 0, Qt::AlignRight);
}

void frmConvert::run()
{
    if (Form_Load())
        exec();
}

bool frmConvert::Form_Load()
{
    if (!ltmmConvert)
        return false;
    m_description->setText(convert::DescriptionText(ltmmConvert->sourceFile(), ltmmConvert->targetFile()));
    // Connected before start(), as a signal sent earlier than its connection is lost.
    connect(ltmmConvert, &ConvertControl::progress, this, &frmConvert::ltmmConvert_Progress);
    connect(ltmmConvert, &ConvertControl::finished, this, &frmConvert::ltmmConvert_Complete);
    connect(ltmmConvert, &ConvertControl::error, this, &frmConvert::ltmmConvert_Error);
    const bool started = ReportErrors(
        MessageBoxReport(this), [this] { ltmmConvert->start(); },
        [](const MediaError& e) { return convert::ErrorText(e.number()); });
    // The modal loop is not entered in this case; done() still disconnects and stops the control.
    if (!started)
        done(Rejected);
    return started;
}

// Only sets the texts: a handler that let events run here could close the window
// under itself.
void frmConvert::ltmmConvert_Progress(int percent)
{
    m_status->setText(convert::ProgressText(percent));
    m_progress->setValue(percent);
}

void frmConvert::ltmmConvert_Complete()
{
    accept();
}

void frmConvert::ltmmConvert_Error(int code)
{
    // reject() follows the report and leads to done(), so the control is stopped after an error as
    // well.
    MessageBoxReport(this)(convert::ErrorText(code));
    reject();
}

void frmConvert::done(int result)
{
    // m_stopped is never reset, so one window object serves one conversion. It is set, and the
    // signals are cut, before stop(), so that a signal sent by stop() cannot lead back in here.
    if (ltmmConvert && !m_stopped) {
        m_stopped = true;
        disconnect(ltmmConvert, nullptr, this, nullptr);
        Guarded("stopping the conversion", [this] { ltmmConvert->stop(); });
    }
    QDialog::done(result);
}

QString frmConvert::statusText() const
{
    return m_status->text();
}

int frmConvert::progressValue() const
{
    return m_progress->value();
}

QString frmConvert::description() const
{
    return m_description->text();
}

} // namespace media
