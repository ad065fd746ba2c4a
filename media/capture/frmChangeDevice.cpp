/*
 * Lets the user change the video device, input line and audio device of a running capture control.
 * Form_Load copies the control's lists and selections into the boxes. After that each choice is
 * written to the control and applied at once, and whatever depends on it is read again. The
 * control pointer must be set before Form_Load, as all the handlers use it untested.
 */
#include "media/capture/frmChangeDevice.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSignalBlocker>

#include "media/capture/CaptureWindowLogic.h"
#include "platform/media/capture/CaptureControl.h"
#include "platform/media/common/Guarded.h"

namespace media {

using namespace platform::media;

frmChangeDevice::frmChangeDevice(QWidget* parent)
    : QDialog(parent)
    , cmbVideo(new QComboBox(this))
    , cmbLine(new QComboBox(this))
    , cmbAudio(new QComboBox(this))
    , cmdConfigure(new QPushButton(QStringLiteral("&Configure..."), this))
    , OKButton(new QPushButton(QStringLiteral("OK"), this))
{
    setWindowTitle(QStringLiteral("Change Device"));
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("&Video:"), cmbVideo);
    form->addRow(QStringLiteral("&Line:"), cmbLine);
    form->addRow(QStringLiteral("&Audio:"), cmbAudio);
    form->addRow(cmdConfigure, OKButton);
    // The dialog keeps the size its layout asks for and cannot be resized by the user.
    form->setSizeConstraint(QLayout::SetFixedSize);
    // activated is emitted only for a choice by the user. The setCurrentIndex calls in Form_Load
    // and fillLines therefore do not run these handlers and do not reapply the devices.
    connect(cmbVideo, &QComboBox::activated, this, &frmChangeDevice::cmbVideo_Click);
    connect(cmbAudio, &QComboBox::activated, this, &frmChangeDevice::cmbAudio_Click);
    connect(cmbLine, &QComboBox::activated, this, &frmChangeDevice::cmbLine_Click);
    connect(cmdConfigure, &QPushButton::clicked, this, &frmChangeDevice::cmdConfigure_Click);
    // Accepting only closes the dialog, because every choice has already been applied.
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void frmChangeDevice::Form_Load()
{
    // addItems appends and the boxes are not cleared here, so this is meant to run once for each
    // dialog.
    cmbVideo->addItems(DeviceEntries(ltmmCapture->videoDevices()));
    cmbVideo->setCurrentIndex(ltmmCapture->videoDevices().selection() + 1);
    cmbAudio->addItems(DeviceEntries(ltmmCapture->audioDevices()));
    cmbAudio->setCurrentIndex(ltmmCapture->audioDevices().selection() + 1);
    fillLines();
    enableConfigure();
}

void frmChangeDevice::fillLines()
{
    CompressorList& lines = ltmmCapture->inputLines();
    // The list is rebuilt after each change of video device, so the old device's lines must go
    // first.
    cmbLine->clear();
    QStringList names;
    for (int i = 0; i < lines.count(); ++i)
        names << lines.name(i);
    cmbLine->addItems(names);
    // Lines have no "None" entry, so the selection is used without the shift of one that the
    // device lists need. A selection of -1 leaves the box showing no line.
    cmbLine->setCurrentIndex(lines.selection());
    cmbLine->setEnabled(lines.count() > 0);
}

void frmChangeDevice::enableConfigure()
{
    cmdConfigure->setEnabled(ltmmCapture->capability(kDeviceConfigDialog) != 0);
}

void frmChangeDevice::cmbVideo_Click()
{
    // Entry 0 is "None" and becomes -1, entry 1 becomes device 0.
    ltmmCapture->videoDevices().setSelection(cmbVideo->currentIndex() - 1);
    Guarded("changing the video device", [this] { ltmmCapture->applySelections(); });
    // This must follow applySelections(), as the lines and the configuration dialog belong to the
    // device now connected.
    fillLines();
    enableConfigure();
}

void frmChangeDevice::cmbAudio_Click()
{
    ltmmCapture->audioDevices().setSelection(cmbAudio->currentIndex() - 1);
    Guarded("changing the audio device", [this] { ltmmCapture->applySelections(); });
    enableConfigure();
}

void frmChangeDevice::cmbLine_Click()
{
    ltmmCapture->inputLines().setSelection(cmbLine->currentIndex());
    Guarded("changing the input line", [this] { ltmmCapture->applySelections(); });
}

void frmChangeDevice::cmdConfigure_Click()
{
    Guarded("the device's configuration", [this] { ltmmCapture->showDialog(kDeviceConfigDialog, this); });
    // The device's own dialog can change the input line, so the box is set again from the control.
    cmbLine->setCurrentIndex(ltmmCapture->inputLines().selection());
}

} // namespace media
