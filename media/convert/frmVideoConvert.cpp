/*
 * Shows the converter window and passes the user's choices to the ConvertControl it owns. The
 * constructor builds and connects the widgets; Form_Load() must follow once to fill the lists and
 * give the control its first format and compressors. Format and compressor choices reach the
 * control at once, while typed paths stay in the two fields until cmdConvert_Click() applies them
 * and runs the progress window. After such changes UpdateConvertButtons() brings the buttons into
 * line with the control and the fields.
 */
#include "media/convert/frmVideoConvert.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "media/common/FrameSaving.h"
#include "media/common/NameFilters.h"
#include "media/common/ProgramTitle.h"
#include "media/convert/ConvertLogic.h"
#include "media/convert/frmConvert.h"
#include "platform/media/common/Guarded.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"

namespace media {

using namespace platform::media;

namespace {

QPushButton* namedButton(const char* name, const QString& caption, QWidget* parent)
{
    // The object name is the key by which buttonNamed() finds the button later.
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// A caption whose mnemonic goes to the field it names; without a buddy its '&' would show.
QLabel* buddyLabel(const QString& caption, QWidget* field, QWidget* parent)
{
    auto* label = new QLabel(caption, parent);
    label->setBuddy(field);
    return label;
}

} // namespace

// Takes over the control, which must not be null: the destructor and the handlers use it
// unchecked. The lists stay empty until Form_Load().
frmVideoConvert::frmVideoConvert(std::unique_ptr<ConvertControl> control, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_control(std::move(control))
{
    setObjectName(QStringLiteral("frmVideoConvert"));
    setWindowTitle(convert::ConverterCaption());
    // Closing destroys the window, so it has to be created with new, and a pointer to it must not
    // be used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
}

frmVideoConvert::~frmVideoConvert()
{
    // A conversion still running when the window (or the program) goes is cancelled and
    // its temporary file removed; the control does both.
    Guarded("stopping the conversion", [this] { m_control->stop(); });
}

// Creates the widgets first and connects them last. The format and compressor lists get their
// handlers later, when Form_Load() fills them.
void frmVideoConvert::buildControls()
{
    auto* files = new QGroupBox(QStringLiteral("Input/Output Files"), this);
    auto* fileGrid = new QGridLayout(files);
    m_source = new QLineEdit(files);
    m_source->setObjectName(QStringLiteral("txtSource"));
    m_target = new QLineEdit(files);
    m_target->setObjectName(QStringLiteral("txtTarget"));
    fileGrid->addWidget(buddyLabel(QStringLiteral("&Source File:"), m_source, files), 0, 0);
    fileGrid->addWidget(m_source, 1, 0);
    QPushButton* browseSource = namedButton("cmdBrowseSource", QStringLiteral("&Browse..."), files);
    fileGrid->addWidget(browseSource, 1, 1);
    fileGrid->addWidget(buddyLabel(QStringLiteral("&Target File:"), m_target, files), 2, 0);
    fileGrid->addWidget(m_target, 3, 0);
    QPushButton* browseTarget = namedButton("cmdBrowseTarget", QStringLiteral("&Browse..."), files);
    fileGrid->addWidget(browseTarget, 3, 1);

    auto* properties = new QGroupBox(QStringLiteral("Target File Properties"), this);
    auto* propertyGrid = new QGridLayout(properties);
    // Adds one row of label, list and Properties button; the pair it returns is unpacked by
    // std::tie into the two members that belong to the row.
    auto addRow = [&](int row, const QString& label, const char* comboName, const char* buttonName) {
        auto* box = new QComboBox(properties);
        box->setObjectName(QLatin1String(comboName));
        QPushButton* button = namedButton(buttonName, QStringLiteral("&Properties..."), properties);
        propertyGrid->addWidget(buddyLabel(label, box, properties), row, 0);
        propertyGrid->addWidget(box, row, 1);
        propertyGrid->addWidget(button, row, 2);
        return std::pair{box, button};
    };
    std::tie(m_format, m_formatProps)
        = addRow(0, QStringLiteral("Target &Format:"), "cmbTargetFormat", "cmdTargetFormatProps");
    std::tie(m_audio, m_audioProps)
        = addRow(1, QStringLiteral("&Audio Compressor:"), "cmbAudioCompressor", "cmdAudioCompressorProps");
    std::tie(m_video, m_videoProps)
        = addRow(2, QStringLiteral("&Video Compressor:"), "cmbVideoCompressor", "cmdVideoCompressorProps");

    auto* filters = new QGroupBox(QStringLiteral("Processing Filters"), this);
    auto* filterColumn = new QVBoxLayout(filters);
    QPushButton* audioProcessors = namedButton("cmdAudioProcessors", QStringLiteral("&Audio..."), filters);
    QPushButton* videoProcessors = namedButton("cmdVideoProcessors", QStringLiteral("&Video..."), filters);
    filterColumn->addWidget(audioProcessors);
    filterColumn->addWidget(videoProcessors);

    m_convert = namedButton("cmdConvert", QStringLiteral("&Convert"), this);
    QPushButton* exit = namedButton("cmdExit", QStringLiteral("E&xit"), this);
    auto* middle = new QHBoxLayout;
    middle->addWidget(properties, 1);
    middle->addWidget(filters);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(m_convert);
    bottom->addWidget(exit);
    auto* column = new QVBoxLayout(this);
    column->addWidget(files);
    column->addLayout(middle);
    column->addLayout(bottom);

    connect(browseSource, &QPushButton::clicked, this, &frmVideoConvert::cmdBrowseSource_Click);
    connect(browseTarget, &QPushButton::clicked, this, &frmVideoConvert::cmdBrowseTarget_Click);
    // Each keystroke in a path rechecks the buttons; the control does not see the path yet.
    connect(m_source, &QLineEdit::textChanged, this, &frmVideoConvert::UpdateConvertButtons);
    connect(m_target, &QLineEdit::textChanged, this, &frmVideoConvert::UpdateConvertButtons);
    connect(m_formatProps, &QPushButton::clicked, this, [this] { showDialog(kTargetFormatDialog); });
    connect(m_audioProps, &QPushButton::clicked, this, [this] { showDialog(kAudioCompressorDialog); });
    connect(m_videoProps, &QPushButton::clicked, this, [this] { showDialog(kVideoCompressorDialog); });
    connect(audioProcessors, &QPushButton::clicked, this, [this] { showDialog(kAudioProcessorsDialog); });
    connect(videoProcessors, &QPushButton::clicked, this, [this] { showDialog(kVideoProcessorsDialog); });
    connect(m_convert, &QPushButton::clicked, this, &frmVideoConvert::cmdConvert_Click);
    // close() also deletes the window, but Qt defers the deletion to the event loop, so the click
    // is finished first.
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
}

QPushButton* frmVideoConvert::buttonNamed(const QString& objectName) const
{
    // The search goes through all levels, so buttons inside the group boxes are found too; an
    // unknown name gives nullptr.
    return findChild<QPushButton*>(objectName);
}

// Meant to run once: a second call would append the entries again and connect the handlers twice.
void frmVideoConvert::Form_Load()
{
    m_format->addItems(convert::TargetFormatNames());
    connect(m_format, &QComboBox::activated, this, &frmVideoConvert::cmbTargetFormat_Click);
    // setCurrentIndex() does not emit activated, so the handler is called by hand to give the
    // control format 0.
    m_format->setCurrentIndex(0);
    cmbTargetFormat_Click();
    fillCompressors(m_audio, m_control->audioCompressors());
    fillCompressors(m_video, m_control->videoCompressors());
    ClearTargetFile();
    UpdateConvertButtons();
}

// Fills one compressor list and ties it to the control's list. The handler keeps a reference to
// `list` for later choices, so `list` must last as long as the box is in use.
void frmVideoConvert::fillCompressors(QComboBox* box, CompressorList& list)
{
    // This entry goes in first and shifts the others by one: compressor i = 2 stands at position
    // 3, and choosing it selects 2 again. If the listing breaks off, the entries already added
    // still match.
    box->addItem(convert::NoRecompression());
    Guarded("listing compressors", [&] {
        for (int i = 0; i < list.count(); ++i)
            box->addItem(list.name(i));
    });
    box->setCurrentIndex(0);
    auto choose = [this, box, &list] {
        Guarded("choosing a compressor", [&] { list.setSelection(convert::SelectionOfPosition(box->currentIndex())); });
        UpdateConvertButtons();
    };
    connect(box, &QComboBox::activated, this, choose);
    // Gives the control the starting choice, position 0, which is selection -1.
    choose();
}

void frmVideoConvert::cmbTargetFormat_Click()
{
    Guarded("choosing the target format", [this] { m_control->setTargetFormat(m_format->currentIndex()); });
    UpdateConvertButtons();
    // The format is read back from the control, not taken from the list, so the message follows
    // what the control holds. The -1 stands if the reading fails, and then no message appears.
    int format = -1;
    Guarded("reading the target format", [&] { format = m_control->targetFormat(); });
    if (convert::IsAsf(format))
        platform::messageBoxes().inform(this, ProgramTitle(), convert::AsfUnavailableMessage());
}

// The Properties buttons follow the control's answer for their dialog, which is asked for anew on
// each call. Convert follows the two fields instead, because the control has no current paths
// before a conversion.
void frmVideoConvert::UpdateConvertButtons()
{
    const std::pair<QPushButton*, int> props[] = {{m_formatProps, kTargetFormatDialog},
                                                  {m_audioProps, kAudioCompressorDialog},
                                                  {m_videoProps, kVideoCompressorDialog}};
    for (auto [button, kind] : props) {
        // Reset for each button, so a question that fails leaves its button disabled and not with
        // the previous answer.
        bool available = false;
        Guarded("asking for a dialog", [&] { available = m_control->dialogAvailable(kind); });
        button->setEnabled(available);
    }
    m_convert->setEnabled(convert::ConvertEnabled(m_source->text(), m_target->text()));
}

void frmVideoConvert::ApplySourceFile()
{
    Guarded("setting the source file", [this] { m_control->setSourceFile(m_source->text()); });
    UpdateConvertButtons();
}

void frmVideoConvert::ApplyTargetFile()
{
    Guarded("setting the target file", [this] { m_control->setTargetFile(m_target->text()); });
    UpdateConvertButtons();
}

// Empties the target in the control only. The field keeps its text, so Convert stays enabled and
// the next conversion applies the same path again.
void frmVideoConvert::ClearTargetFile()
{
    Guarded("clearing the target file", [this] { m_control->setTargetFile(QString()); });
    UpdateConvertButtons();
}

void frmVideoConvert::showDialog(int kind)
{
    Guarded("showing a dialog", [&] { m_control->showDialog(kind, this); });
}

void frmVideoConvert::cmdBrowseSource_Click()
{
    const QString path = platform::fileDialogs().openFileName(this, {}, {}, DialogFilter(convert::FileFilter()));
    // An empty path means nothing was chosen and leaves the field alone; setText() updates the
    // buttons through textChanged.
    if (!path.isEmpty())
        m_source->setText(path);
}

void frmVideoConvert::cmdBrowseTarget_Click()
{
    // ChooseSaveName() takes the filter text as FileFilter() writes it, whereas the open dialog
    // needs it passed through DialogFilter().
    const QString path = ChooseSaveName(this, {}, {}, convert::FileFilter(), QStringLiteral("avi"));
    if (!path.isEmpty())
        m_target->setText(path);
}

void frmVideoConvert::cmdConvert_Click()
{
    frmConvert progress(this);
    // Lent, not handed over: the window still owns the control, and `progress` ends with this
    // method.
    progress.ltmmConvert = m_control.get();
    // Both paths must be in the control before run(), which reads them back for the description
    // and starts the conversion at once.
    ApplySourceFile();
    ApplyTargetFile();
    progress.run();
    // Reached however the run ended: completed, failed, cancelled or never started.
    ClearTargetFile();
}

} // namespace media
