/*
 * Lays out the Video Settings dialog and links its fields to m_editor, which supplies the lists
 * and takes the choices. The constructor builds the widgets; Form_Load() must run afterwards to
 * fill them and make the first selections. List handlers hang on activated, which Qt emits for the
 * user's choices only, so select() emits it for choices made in code. Time limit, capture audio
 * and file size go to the editor while they are edited, whereas the capture file path is stored as
 * the dialog closes.
 */
#include "media/dialogs/SaveOpt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "media/dialogs/VideoSettingsLogic.h"
#include "platform/media/movie/MovieControl.h"
#include "platform/ui/FileDialogs.h"

namespace media {

using namespace platform::media;

namespace {

// `dialogs` is the editor's answer for the compressor just chosen, so both buttons are set again
// after each choice.
void enable(QPushButton* about, QPushButton* configure, const VideoSettingsEditor::CodecDialogs& dialogs)
{
    about->setEnabled(dialogs.about);
    configure->setEnabled(dialogs.configure);
}

// Makes a list whose entries carry their code as item data, so the code need not equal the
// position. `target` is written on later choices and must outlive the list.
template <size_t N> QComboBox* codedList(QWidget* parent, const CodedEntry (&entries)[N], int* target)
{
    auto* list = new QComboBox(parent);
    list->setEditable(true);
    for (const CodedEntry& e : entries)
        list->addItem(QLatin1String(e.entry), e.code);
    // An index of -1 means no current entry and leaves the stored code as it was.
    QObject::connect(list, &QComboBox::activated, list, [list, target] {
        if (list->currentIndex() >= 0)
            *target = list->currentData().toInt();
    });
    return list;
}

// Chooses an entry as if the user had done so. The index is set first because the handlers read
// the list's current entry, and activated is emitted by hand because setCurrentIndex() does not
// emit it.
void select(QComboBox* list, int index)
{
    list->setCurrentIndex(index);
    emit list->activated(index);
}

} // namespace

SaveOpt::SaveOpt(VideoSettingsContext context, QWidget* parent)
    : QDialog(parent)
    , gAudComp(m_editor.gAudComp)
    , gVidComp(m_editor.gVidComp)
    , gnAudFormat(m_editor.gnAudFormat)
    , gnFrameRate(m_editor.gnFrameRate)
    , gnChroma(m_editor.gnChroma)
    , gnAspect(m_editor.gnAspect)
    , gnVideo(m_editor.gnVideo)
    , m_editor(std::move(context), MessageBoxReport(this))
{
    setWindowTitle(QStringLiteral("Video Settings"));
    auto* grid = new QGridLayout(this);
    // The two boxes stand side by side, and Okay spans both columns below them.
    grid->addWidget(movieBox(), 0, 0);
    grid->addWidget(captureBox(), 0, 1);
    cmdOkay = new QPushButton(QStringLiteral("&Okay"), this);
    grid->addWidget(cmdOkay, 1, 0, 1, 2, Qt::AlignHCenter);
    connect(cmdOkay, &QPushButton::clicked, this, &SaveOpt::cmdOkay_Click);
}

QWidget* SaveOpt::movieBox()
{
    auto* box = new QGroupBox(QStringLiteral("MPEG / AVI Movie Settings"), this);
    auto* grid = new QGridLayout(box);
    Combo1 = new QComboBox(box);
    Combo2 = new QComboBox(box);
    Combo3 = new QComboBox(box);
    VidAbout = new QPushButton(QStringLiteral("About..."), box);
    VidConfigure = new QPushButton(QStringLiteral("Configure..."), box);
    AudAbout = new QPushButton(QStringLiteral("About..."), box);
    AudConfigure = new QPushButton(QStringLiteral("Configure..."), box);
    grid->addWidget(new QLabel(QStringLiteral("Video Compressor:"), box), 0, 0);
    grid->addWidget(Combo1, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Video Settings"), box), 0, 1);
    grid->addWidget(VidAbout, 1, 1);
    grid->addWidget(VidConfigure, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Audio Compressor:"), box), 2, 0);
    grid->addWidget(Combo2, 3, 0);
    grid->addWidget(new QLabel(QStringLiteral("AudioSettings"), box), 2, 1);
    grid->addWidget(AudAbout, 3, 1);
    grid->addWidget(AudConfigure, 3, 2);
    grid->addWidget(new QLabel(QStringLiteral("Audio Format:"), box), 4, 0);
    grid->addWidget(Combo3, 5, 0);
    grid->addWidget(mpegBox(box), 6, 0, 1, 3);
    connect(Combo1, &QComboBox::activated, this, &SaveOpt::Combo1_Click);
    connect(Combo2, &QComboBox::activated, this, &SaveOpt::Combo2_Click);
    // The audio format is kept as its position in the list, not as its text.
    connect(Combo3, &QComboBox::activated, this, [this] { gnAudFormat = Combo3->currentIndex(); });
    // One row for each codec button. The compressor is held by pointer, so a click uses the name
    // chosen by then and not the one from when the dialog was built. Kind is 0 for video and 1 for
    // audio.
    const struct
    {
        QPushButton* button;
        QString* compressor;
        int kind;
        int feature;
    } dialogs[] = {{VidAbout, &gVidComp, 0, kCompressorAbout},
                   {VidConfigure, &gVidComp, 0, kCompressorConfigure},
                   {AudAbout, &gAudComp, 1, kCompressorAbout},
                   {AudConfigure, &gAudComp, 1, kCompressorConfigure}};
    // Each row is copied into its handler, since the table is gone when this method returns.
    for (const auto& d : dialogs)
        connect(d.button, &QPushButton::clicked, this,
                [this, d] { m_editor.showCodecDialog(*d.compressor, d.kind, d.feature, this); });
    return box;
}

QWidget* SaveOpt::mpegBox(QWidget* parent)
{
    auto* mpeg = new QGroupBox(QStringLiteral("MPEG Options"), parent);
    auto* options = new QGridLayout(mpeg);
    Combo4 = codedList(mpeg, kFrameRateEntries, &gnFrameRate);
    Combo5 = codedList(mpeg, kChromaEntries, &gnChroma);
    Combo6 = codedList(mpeg, kAspectEntries, &gnAspect);
    Combo7 = codedList(mpeg, kVideoStandardEntries, &gnVideo);
    int at = 0;
    for (auto [caption, list] :
         {std::pair{"Frame Rate:", Combo4}, {"Chroma:", Combo5}, {"Aspect:", Combo6}, {"Video:", Combo7}}) {
        // Two lists to a row, each under its caption. For at = 3, "Video:", the caption goes to
        // row 2, column 1 and the list to row 3, column 1.
        options->addWidget(new QLabel(QLatin1String(caption), mpeg), (at / 2) * 2, at % 2);
        options->addWidget(list, (at / 2) * 2 + 1, at % 2);
        ++at;
    }
    return mpeg;
}

QWidget* SaveOpt::captureBox()
{
    auto* box = new QGroupBox(QStringLiteral("Video Capture Settings"), this);
    auto* layout = new QVBoxLayout(box);
    auto* options = new QGroupBox(QStringLiteral("Capture Options"), box);
    auto* grid = new QGridLayout(options);
    txtFramesPS = new QLineEdit(QStringLiteral("0"), options);
    chkTimeCheck = new QCheckBox(QStringLiteral("Time Limit"), options);
    txtTimeLimit = new QLineEdit(QStringLiteral("0"), options);
    // Matches the unchecked Time Limit box; chkTimeCheck_Click() switches the two together from
    // here on.
    txtTimeLimit->setEnabled(false);
    chkCaptureAudio = new QCheckBox(QStringLiteral("Capture Audio"), options);
    chkCaptureAudio->setChecked(true);
    AudioFormat = new QComboBox(options);
    for (const char* entry : kWaveFormatEntries)
        AudioFormat->addItem(QLatin1String(entry));
    // The first entry added to an empty list becomes current by itself; -1 undoes that, so no
    // format shows as chosen.
    AudioFormat->setCurrentIndex(-1);
    grid->addWidget(new QLabel(QStringLiteral("Frames Per Sec"), options), 0, 0);
    grid->addWidget(txtFramesPS, 0, 1);
    grid->addWidget(chkTimeCheck, 1, 0);
    grid->addWidget(txtTimeLimit, 1, 1);
    grid->addWidget(chkCaptureAudio, 2, 0, 1, 2);
    grid->addWidget(AudioFormat, 3, 0, 1, 2);
    layout->addWidget(options);
    auto* file = new QGroupBox(QStringLiteral("Temp Capture File"), box);
    auto* fileGrid = new QGridLayout(file);
    txtTempVideoFile = new QLineEdit(file);
    cmdBrowseTempFile = new QPushButton(QStringLiteral("Browse..."), file);
    txtWorkFileSize = new QLineEdit(file);
    fileGrid->addWidget(new QLabel(QStringLiteral("Temp Video Path/Filename:"), file), 0, 0, 1, 2);
    fileGrid->addWidget(txtTempVideoFile, 1, 0);
    fileGrid->addWidget(cmdBrowseTempFile, 1, 1);
    fileGrid->addWidget(new QLabel(QStringLiteral("File Size:"), file), 2, 0);
    fileGrid->addWidget(txtWorkFileSize, 2, 1);
    layout->addWidget(file);
    // Inside this loop `box` is the text field being named; after it, `box` is again the group box
    // that is returned.
    for (auto [box, name] : {std::pair{txtFramesPS, "txtFramesPS"},
                             {txtTimeLimit, "txtTimeLimit"},
                             {txtTempVideoFile, "txtTempVideoFile"},
                             {txtWorkFileSize, "txtWorkFileSize"}})
        box->setObjectName(QLatin1String(name));
    // clicked comes from the user's action and not from setChecked(), while textChanged below also
    // fires when code sets a text.
    connect(chkTimeCheck, &QCheckBox::clicked, this, &SaveOpt::chkTimeCheck_Click);
    connect(txtTimeLimit, &QLineEdit::textChanged, this, &SaveOpt::txtTimeLimit_Change);
    connect(chkCaptureAudio, &QCheckBox::clicked, this, &SaveOpt::chkCaptureAudio_Click);
    connect(AudioFormat, &QComboBox::activated, this, &SaveOpt::AudioFormat_Click);
    connect(txtWorkFileSize, &QLineEdit::textChanged, this, &SaveOpt::txtWorkFileSize_Change);
    connect(cmdBrowseTempFile, &QPushButton::clicked, this, &SaveOpt::cmdBrowseTempFile_Click);
    return box;
}

// Run once after construction: the compressor entries are appended, so a second call would list
// them twice.
void SaveOpt::Form_Load()
{
    Combo2->addItems(m_editor.audioCompressors());
    Combo1->addItems(m_editor.videoCompressors());
    // addItems() has made the first compressor current. Clearing that leaves no video compressor
    // chosen when the preferred one is not installed.
    Combo1->setCurrentIndex(-1);
    const int preferred = Combo1->findText(QLatin1String(kPreferredVideoCompressor));
    if (preferred >= 0)
        select(Combo1, preferred);
    if (Combo2->count() > 0) // a system without audio compressors selects none
        select(Combo2, 0);
    // -1 at this point: selecting an audio compressor refills Combo3 without a choice, and with no
    // compressor Combo3 is empty.
    gnAudFormat = Combo3->currentIndex();
    // Going through select() also stores the first entry's code in each of the four settings, so
    // they agree with what the lists show.
    for (QComboBox* list : {Combo4, Combo5, Combo6, Combo7})
        select(list, 0);
    txtTempVideoFile->setText(m_editor.tempVideoFile());
    txtFramesPS->setText(m_editor.frameRateText());
    // A text that differs from the field's fires textChanged, so the size also passes back through
    // txtWorkFileSize_Change().
    txtWorkFileSize->setText(m_editor.captureFileSizeText());
}

void SaveOpt::Combo1_Click()
{
    enable(VidAbout, VidConfigure, m_editor.chooseVideoCompressor(Combo1->currentText()));
}

// The formats depend on the compressor, so the format list is rebuilt after each choice.
void SaveOpt::Combo2_Click()
{
    enable(AudAbout, AudConfigure, m_editor.chooseAudioCompressor(Combo2->currentText()));
    FillAudioFormats();
}

void SaveOpt::FillAudioFormats()
{
    Combo3->clear();
    Combo3->addItems(m_editor.audioFormats(Combo2->currentText()));
    // Drops the automatic choice of the first format. No activated is emitted, so gnAudFormat is
    // not changed here; cmdOkay_Click() reads the final position.
    Combo3->setCurrentIndex(-1);
}

void SaveOpt::chkTimeCheck_Click()
{
    txtTimeLimit->setEnabled(chkTimeCheck->isChecked());
    // Unchecking lifts the limit at once; the text stays in the disabled field.
    if (!chkTimeCheck->isChecked())
        m_editor.setTimeLimit(false, QString());
}

void SaveOpt::txtTimeLimit_Change()
{
    // Without this check, a text set while the box is unchecked would switch the limit on.
    if (chkTimeCheck->isChecked())
        m_editor.setTimeLimit(true, txtTimeLimit->text());
}

void SaveOpt::chkCaptureAudio_Click()
{
    // The editor's answer, not the check box itself, decides whether a format can be picked.
    AudioFormat->setEnabled(m_editor.setCaptureAudio(chkCaptureAudio->isChecked()));
}

void SaveOpt::AudioFormat_Click()
{
    // The position works as the key because captureBox() adds the entries in the order of
    // kWaveFormatEntries.
    m_editor.setAudioFormat(AudioFormat->currentIndex());
}

void SaveOpt::txtWorkFileSize_Change()
{
    // Runs on each keystroke, so typing 120 passes on "1", "12" and "120".
    m_editor.setCaptureFileSize(txtWorkFileSize->text());
}

void SaveOpt::cmdBrowseTempFile_Click()
{
    const QString chosen = platform::fileDialogs().saveFileName(this, QString(), m_editor.tempVideoFile(), QString());
    // The field shows the name the editor returns, not the one the dialog gave, so the editor
    // decides what an unusable choice leads to.
    txtTempVideoFile->setText(m_editor.chooseCaptureFile(chosen));
}

void SaveOpt::SaveCaptureFileSetting()
{
    m_editor.storeCaptureFile(txtTempVideoFile->text());
}

void SaveOpt::cmdOkay_Click()
{
    SaveCaptureFileSetting();
    // The lists are read again here. With nothing selected, a compressor name becomes empty and
    // the format -1.
    gVidComp = Combo1->currentText();
    gAudComp = Combo2->currentText();
    gnAudFormat = Combo3->currentIndex();
    // Comes last because it closes the dialog, and the settings must be complete by then.
    accept();
}

// accept(), reject() and the close box all end here, so a typed capture path is stored even when
// the dialog is dismissed without Okay.
void SaveOpt::done(int result)
{
    SaveCaptureFileSetting();
    QDialog::done(result);
}

} // namespace media
