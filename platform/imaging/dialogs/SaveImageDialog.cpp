/*
 * Builds the save dialog, keeps its fields in step with the chosen format and turns them into a
 * SaveImageChoice. The format list carries format codes as item data, and both formatChanged and
 * choice look the current code up in the format table. The caller runs the dialog and reads
 * choice() once it is accepted; nothing is written to disk here.
 */
#include "platform/imaging/dialogs/SaveImageDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <utility>

#include "platform/imaging/dialogs/SaveFormats.h"

namespace platform::imaging {

SaveImageDialog::SaveImageDialog(const SaveImageRequest& request, QWidget* parent)
    : QDialog(parent)
    , m_request(request)
    , m_file(new QLineEdit(request.fileName, this))
    , m_format(new QComboBox(this))
    , m_bits(new QComboBox(this))
    , m_quality(new QSpinBox(this))
    , m_multiPage(new QCheckBox(tr("Append as a new page"), this))
    , m_stamp(new QCheckBox(tr("Save with a thumbnail stamp"), this))
    , m_stampSize(new QSpinBox(this))
    , m_stampBits(new QComboBox(this))
{
    setWindowTitle(request.title);
    // The object names give the fields fixed handles by which findChild or a style sheet can reach
    // them.
    for (auto [widget, name] : {std::pair<QWidget*, const char*>{m_file, "txtFile"},
                                {m_format, "cboFormat"},
                                {m_bits, "cboBits"},
                                {m_quality, "txtQuality"},
                                {m_multiPage, "chkMultiPage"},
                                {m_stamp, "chkStamp"},
                                {m_stampSize, "txtStampSize"},
                                {m_stampBits, "cboStampBits"}})
        widget->setObjectName(QLatin1String(name));
    auto* fileRow = new QHBoxLayout;
    auto* browseButton = new QPushButton(tr("Browse..."), this);
    fileRow->addWidget(m_file);
    fileRow->addWidget(browseButton);
    // The code travels as item data, so later lookups depend neither on the row number nor on the
    // shown name.
    for (const SaveFormat& f : SaveFormats())
        m_format->addItem(QString::fromLatin1(f.name), f.formatCode);
    m_quality->setRange(2, 255);
    // Brings a factor outside the range to its nearest end: 0 becomes 2 and 300 becomes 255.
    m_quality->setValue(qBound(2, request.qualityFactor, 255));
    m_stampSize->setRange(16, 512);
    m_stampSize->setValue(128);
    m_stampBits->addItem(QStringLiteral("24"), 24);
    m_stampBits->addItem(QStringLiteral("8"), 8);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* form = new QFormLayout(this);
    form->addRow(tr("File:"), fileRow);
    form->addRow(tr("Format:"), m_format);
    form->addRow(tr("Bits per pixel:"), m_bits);
    form->addRow(tr("Quality factor:"), m_quality);
    form->addRow(m_multiPage);
    form->addRow(m_stamp);
    form->addRow(tr("Stamp size:"), m_stampSize);
    form->addRow(tr("Stamp bits per pixel:"), m_stampBits);
    form->addRow(buttons);
    connect(browseButton, &QPushButton::clicked, this, &SaveImageDialog::browse);
    connect(m_format, &QComboBox::currentIndexChanged, this, &SaveImageDialog::formatChanged);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The first format became current while the list was filled, before the signal was connected,
    // so the dependent fields have to be set up by hand once.
    formatChanged();
}

// Starts from the typed name, or from the request's folder while the field is empty. A cancelled
// file dialog returns an empty string and leaves the field as it was.
void SaveImageDialog::browse()
{
    const QString start = m_file->text().isEmpty() ? m_request.folder : m_file->text();
    const QString chosen = QFileDialog::getSaveFileName(this, m_request.title, start, m_request.filter);
    if (!chosen.isEmpty())
        m_file->setText(chosen);
}

// Refills the depths from the table entry. The first depth added becomes current, so a change of
// format drops the earlier choice of depth: going to PNG proposes 24 again even if 8 was picked
// before.
void SaveImageDialog::formatChanged()
{
    const SaveFormat* f = FindSaveFormat(m_format->currentData().toInt());
    m_bits->clear();
    if (!f)
        return;
    for (int bits : f->bitsPerPixel)
        m_bits->addItem(QString::number(bits), bits);
    m_quality->setEnabled(f->lossy);
    m_multiPage->setEnabled(f->multiPage);
    // A disabled box keeps its tick, and choice() reads the tick without asking whether the box is
    // enabled, so it must be cleared here.
    if (!f->multiPage)
        m_multiPage->setChecked(false);
}

// Reads the fields as they stand. Quality factor and stamp values are filled in even when the
// format is not lossy or no stamp is wanted, so the receiver has to look at the format and at
// stamp first.
SaveImageChoice SaveImageDialog::choice() const
{
    SaveImageChoice c;
    c.formatCode = m_format->currentData().toInt();
    c.fileName = m_file->text().trimmed();
    const SaveFormat* f = FindSaveFormat(c.formatCode);
    // Only a name without a suffix gets one: "scan" saved as PNG becomes "scan.png", while
    // "scan.jpg" keeps its name even if PNG is chosen. An empty name stays empty instead of
    // turning into ".png".
    if (f && !c.fileName.isEmpty() && QFileInfo(c.fileName).suffix().isEmpty())
        c.fileName += QLatin1Char('.') + QLatin1String(f->suffix);
    c.bitsPerPixel = m_bits->currentData().toInt();
    c.qualityFactor = m_quality->value();
    c.multiPage = m_multiPage->isChecked();
    c.stamp = m_stamp->isChecked();
    c.stampSize = m_stampSize->value();
    c.stampBitsPerPixel = m_stampBits->currentData().toInt();
    return c;
}

} // namespace platform::imaging
