#include "media/dialogs/SaveOpt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "media/common/NumberText.h"
#include "media/common/ProgramTitle.h"
#include "media/dialogs/VideoSettingsLogic.h"
#include "platform/media/CaptureControl.h"
#include "platform/media/Guarded.h"
#include "platform/media/MovieControl.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"

namespace media {

using namespace platform::media;

namespace {

template <size_t N> QComboBox* codedList(QWidget* parent, const CodedEntry (&entries)[N], int* target)
{
    auto* list = new QComboBox(parent);
    list->setEditable(true);
    for (const CodedEntry& e : entries)
        list->addItem(QLatin1String(e.entry), e.code);
    QObject::connect(list, &QComboBox::activated, list, [list, target] {
        if (list->currentIndex() >= 0)
            *target = list->currentData().toInt();
    });
    return list;
}

void select(QComboBox* list, int index)
{
    list->setCurrentIndex(index);
    emit list->activated(index);
}

} // namespace

SaveOpt::SaveOpt(VideoSettingsContext context, QWidget* parent)
    : QDialog(parent)
    , m_context(std::move(context))
{
    setWindowTitle(QStringLiteral("Video Settings"));
    auto* grid = new QGridLayout(this);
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
    connect(Combo3, &QComboBox::activated, this, [this] { gnAudFormat = Combo3->currentIndex(); });
    connect(VidAbout, &QPushButton::clicked, this, [this] { showCodecDialog(gVidComp, 0, kCompressorAbout); });
    connect(VidConfigure, &QPushButton::clicked, this, [this] { showCodecDialog(gVidComp, 0, kCompressorConfigure); });
    connect(AudAbout, &QPushButton::clicked, this, [this] { showCodecDialog(gAudComp, 1, kCompressorAbout); });
    connect(AudConfigure, &QPushButton::clicked, this, [this] { showCodecDialog(gAudComp, 1, kCompressorConfigure); });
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
    txtTimeLimit->setEnabled(false);
    chkCaptureAudio = new QCheckBox(QStringLiteral("Capture Audio"), options);
    chkCaptureAudio->setChecked(true);
    AudioFormat = new QComboBox(options);
    for (const char* entry : kWaveFormatEntries)
        AudioFormat->addItem(QLatin1String(entry));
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
    connect(chkTimeCheck, &QCheckBox::clicked, this, &SaveOpt::chkTimeCheck_Click);
    connect(txtTimeLimit, &QLineEdit::textChanged, this, &SaveOpt::txtTimeLimit_Change);
    connect(chkCaptureAudio, &QCheckBox::clicked, this, &SaveOpt::chkCaptureAudio_Click);
    connect(AudioFormat, &QComboBox::activated, this, &SaveOpt::AudioFormat_Click);
    connect(txtWorkFileSize, &QLineEdit::textChanged, this, &SaveOpt::txtWorkFileSize_Change);
    connect(cmdBrowseTempFile, &QPushButton::clicked, this, &SaveOpt::cmdBrowseTempFile_Click);
    return box;
}

void SaveOpt::Form_Load()
{
    Combo2->addItems(m_context.lister->audioCompressors());
    Combo1->addItems(m_context.lister->videoCompressors());
    Combo1->setCurrentIndex(-1);
    const int preferred = Combo1->findText(QLatin1String(kPreferredVideoCompressor));
    if (preferred >= 0)
        select(Combo1, preferred);
    if (Combo2->count() > 0) // a system without audio compressors selects none
        select(Combo2, 0);
    gnAudFormat = Combo3->currentIndex();
    for (QComboBox* list : {Combo4, Combo5, Combo6, Combo7})
        select(list, 0);
    txtTempVideoFile->setText(*m_context.tempVideoFile);
    txtFramesPS->setText(LocaleNumber(m_context.capture->frameRate()));
    txtWorkFileSize->setText(QString::number(m_context.capture->captureFileSize()));
}

void SaveOpt::EnableCodecButtons(const QString& name, int kind, QPushButton* about, QPushButton* configure)
{
    about->setEnabled(m_context.lister->compressorHasDialog(name, kind, kCompressorAbout) != 0);
    configure->setEnabled(m_context.lister->compressorHasDialog(name, kind, kCompressorConfigure) != 0);
}

void SaveOpt::Combo1_Click()
{
    gVidComp = Combo1->currentText();
    EnableCodecButtons(gVidComp, 0, VidAbout, VidConfigure);
}

void SaveOpt::Combo2_Click()
{
    gAudComp = Combo2->currentText();
    EnableCodecButtons(gAudComp, 1, AudAbout, AudConfigure);
    FillAudioFormats();
}

void SaveOpt::FillAudioFormats()
{
    Combo3->clear();
    Combo3->addItems(m_context.lister->audioFormats(Combo2->currentText()));
    Combo3->setCurrentIndex(-1);
}

void SaveOpt::showCodecDialog(const QString& name, int kind, int feature)
{
    if (name.isEmpty())
        return; // no compressor chosen yet: nothing to ask about
    guarded("a compressor's dialog", [&] { m_context.lister->showCompressorDialog(this, name, kind, feature); });
}

void SaveOpt::chkTimeCheck_Click()
{
    txtTimeLimit->setEnabled(chkTimeCheck->isChecked());
    if (!chkTimeCheck->isChecked())
        m_context.capture->setTimeLimit(0);
}

void SaveOpt::txtTimeLimit_Change()
{
    if (chkTimeCheck->isChecked())
        m_context.capture->setTimeLimit(double(ClampToInt32(RoundHalfEven(LeadingNumber(txtTimeLimit->text())))));
}

void SaveOpt::chkCaptureAudio_Click()
{
    m_context.capture->setCaptureAudio(chkCaptureAudio->isChecked());
    AudioFormat->setEnabled(m_context.capture->captureAudio());
}

void SaveOpt::AudioFormat_Click()
{
    try {
        m_context.capture->setAudioFormat(1 << AudioFormat->currentIndex());
    } catch (const MediaError& e) {
        platform::messageBoxes().inform(this, programTitle(), e.description());
    }
}

void SaveOpt::txtWorkFileSize_Change()
{
    m_context.capture->setCaptureFileSize(ClampToInt32(RoundHalfEven(LeadingNumber(txtWorkFileSize->text()))));
}

void SaveOpt::cmdBrowseTempFile_Click()
{
    const QString chosen = platform::fileDialogs().saveFileName(this, QString(), *m_context.tempVideoFile, QString());
    if (!chosen.isEmpty()) {
        guarded("setting the capture file", [&] { m_context.capture->setCaptureFile(chosen); });
        *m_context.tempVideoFile = chosen;
    }
    txtTempVideoFile->setText(*m_context.tempVideoFile);
}

void SaveOpt::SaveCaptureFileSetting()
{
    *m_context.tempVideoFile = txtTempVideoFile->text();
    if (m_context.settings)
        m_context.settings->set(QStringLiteral("VideoSettings"), QStringLiteral("gTempVideoFile"),
                                *m_context.tempVideoFile);
}

void SaveOpt::cmdOkay_Click()
{
    SaveCaptureFileSetting();
    gVidComp = Combo1->currentText();
    gAudComp = Combo2->currentText();
    gnAudFormat = Combo3->currentIndex();
    accept();
}

void SaveOpt::done(int result)
{
    SaveCaptureFileSetting();
    QDialog::done(result);
}

} // namespace media
