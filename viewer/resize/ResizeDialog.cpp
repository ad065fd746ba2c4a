/*
 * Builds the window's widgets and keeps them in step with m_model, which holds the values and the
 * rules. User input goes to the model first, and for sizes and the aspect box refresh() then
 * copies the model's state back, because one change can alter the other dimension too. The
 * constructor leaves the fields unfilled, so InitTheForm has to run before the window is shown.
 */
#include "viewer/resize/ResizeDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "platform/ui/MessageBoxes.h"

namespace viewer {

namespace {

QScrollBar* namedBar(const char* name, QWidget* parent)
{
    auto* bar = new QScrollBar(Qt::Horizontal, parent);
    bar->setObjectName(QLatin1String(name));
    // No range is set here; refresh() takes it from the model, since the height's maximum depends
    // on the picture.
    bar->setPageStep(100);
    bar->setSingleStep(10);
    return bar;
}

QGroupBox* namedFrame(const char* name, const QString& caption, QLineEdit* box, QScrollBar* bar, QWidget* parent)
{
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(QLatin1String(name));
    auto* layout = new QVBoxLayout(frame);
    // Adding the box and bar to this layout makes the frame their parent, so they are destroyed
    // with it.
    layout->addWidget(box);
    layout->addWidget(bar);
    return frame;
}

} // namespace

ResizeDialog::ResizeDialog(QString messageTitle, QWidget* owner)
    : QDialog(owner)
    , m_title(std::move(messageTitle))
{
    setObjectName(QStringLiteral("Resize"));
    setWindowTitle(QStringLiteral("Resize"));
    build();
}

void ResizeDialog::build()
{
    m_widthBox = new QLineEdit(this);
    m_widthBox->setObjectName(QStringLiteral("Value1Box"));
    m_heightBox = new QLineEdit(this);
    m_heightBox->setObjectName(QStringLiteral("Value2Box"));
    m_widthBar = namedBar("Value1Bar", this);
    m_heightBar = namedBar("Value2Bar", this);
    auto* type = new QGroupBox(QStringLiteral("Type"), this);
    type->setObjectName(QStringLiteral("Frame3"));
    auto* typeLayout = new QVBoxLayout(type);
    // The order must match ResizeDialogModel::Type: the index is cast to a Type when a button is
    // switched on, and refresh() picks the button by the same number.
    const char* names[3] = {"Resize", "Resample", "Bicubic"};
    for (int i = 0; i < 3; ++i) {
        m_types[i] = new QRadioButton(QLatin1String(names[i]), type);
        m_types[i]->setObjectName(QLatin1String(names[i]));
        typeLayout->addWidget(m_types[i]);
        connect(m_types[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // Switching type also fires toggled for the button going off, which must not write its
            // type.
            if (on)
                m_model.setType(ResizeDialogModel::Type(i));
        });
    }
    m_aspect = new QCheckBox(QStringLiteral("Maintain &Aspect-Ratio"), this);
    m_aspect->setObjectName(QStringLiteral("AspectRatioBox"));
    auto* ok = new QPushButton(QStringLiteral("&Okay"), this);
    ok->setObjectName(QStringLiteral("OK"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("Cancel"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(namedFrame("Frame1", QStringLiteral("Width"), m_widthBox, m_widthBar, this), 0, 0);
    grid->addWidget(namedFrame("Frame2", QStringLiteral("Height"), m_heightBox, m_heightBar, this), 1, 0);
    grid->addWidget(type, 0, 1, 2, 1);
    grid->addWidget(m_aspect, 2, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 3, 0, 1, 2);
    // valueChanged also fires when code sets the bar, which is why refresh() blocks it.
    connect(m_widthBar, &QScrollBar::valueChanged, this, [this](int v) { m_model.moveWidthBar(v), refresh(); });
    connect(m_heightBar, &QScrollBar::valueChanged, this, [this](int v) { m_model.moveHeightBar(v), refresh(); });
    // textEdited and the aspect box's clicked fire for user actions, not for setText or
    // setChecked, so refresh() can write these widgets without blocking them.
    connect(m_widthBox, &QLineEdit::textEdited, this, [this](const QString& t) { typed(true, t); });
    connect(m_heightBox, &QLineEdit::textEdited, this, [this](const QString& t) { typed(false, t); });
    connect(m_aspect, &QCheckBox::clicked, this, [this](bool on) { m_model.clickAspect(on), refresh(); });
    connect(ok, &QPushButton::clicked, this, &ResizeDialog::okay);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void ResizeDialog::InitTheForm(int mode, const ResizeProposal& proposal)
{
    m_model.InitTheForm(mode, proposal);
    refresh();
    m_widthBox->setFocus();
}

void ResizeDialog::refresh()
{
    // The blockers last until the function returns. Without them, setting one bar would call back
    // into the model and start a nested refresh while the other widgets still show old values.
    const QSignalBlocker blockers[]
        = {QSignalBlocker(m_widthBar), QSignalBlocker(m_heightBar), QSignalBlocker(m_types[0]),
           QSignalBlocker(m_types[1]), QSignalBlocker(m_types[2])};
    // Ranges come before values, because a scroll bar clamps its value to the range it has at that
    // moment.
    m_widthBar->setRange(1, m_model.widthMaximum());
    m_heightBar->setRange(1, m_model.heightMaximum());
    m_widthBar->setValue(m_model.width());
    m_heightBar->setValue(m_model.height());
    // Only a changed text is written, so the caret stays where the user types.
    if (m_widthBox->text() != m_model.widthText())
        m_widthBox->setText(m_model.widthText());
    if (m_heightBox->text() != m_model.heightText())
        m_heightBox->setText(m_model.heightText());
    m_types[int(m_model.type())]->setChecked(true);
    m_aspect->setChecked(m_model.keepsAspect());
}

void ResizeDialog::typed(bool isWidth, const QString& text)
{
    const bool ok = isWidth ? m_model.typeWidth(text) : m_model.typeHeight(text);
    // The model stores the text even when it rejects it, so a box reading 12a keeps it for the
    // user to correct. The widgets are brought up to date before the message appears.
    refresh();
    if (!ok)
        inputError();
}

void ResizeDialog::okay()
{
    // The window closes on Confirmed alone; an empty box or a number outside its range leaves it
    // open without a message.
    switch (m_model.okay()) {
    case ResizeDialogModel::OkOutcome::Confirmed:
        accept();
        break;
    case ResizeDialogModel::OkOutcome::InputError:
        inputError();
        break;
    case ResizeDialogModel::OkOutcome::Nothing:
        break;
    }
}

void ResizeDialog::inputError()
{
    platform::messageBoxes().inform(this, m_title, QStringLiteral("Input Error!"));
}

} // namespace viewer
