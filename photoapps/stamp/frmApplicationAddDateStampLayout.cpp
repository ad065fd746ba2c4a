// The stamp window's controls and their wiring.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "photoapps/WidgetNames.h"
#include "photoapps/stamp/StampTables.h"
#include "photoapps/stamp/frmApplicationAddDateStamp.h"
#include "photoset/PhotoSet.h"

namespace photoapps::stamp {

namespace {

// Every radio button is put in a group on creation, which setOptions relies on when it asks a
// button for its group.
QRadioButton* radio(QWidget* parent, QButtonGroup* group, const QString& name, const QString& caption)
{
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(name);
    group->addButton(button);
    return button;
}

// Items go in by table order and must stay so: the settings store the index, and choices looks the
// point size up in kFontPoints by that same index.
QComboBox* fontList(QWidget* parent, const QString& name, const auto& items)
{
    auto* box = Named(new QComboBox(parent), name);
    // The user may type an entry that is not in the list, so the text and the current index need
    // not agree.
    box->setEditable(true);
    for (const auto& item : items) {
        // The test has to be made at compile time: a FontColour does not convert to the text
        // fromLatin1 takes, and a plain string has no caption, so with an ordinary "if" one branch
        // would fail to compile. The decay strips the const reference from the item's type.
        if constexpr (std::is_same_v<std::decay_t<decltype(item)>, FontColour>)
            box->addItem(QString::fromLatin1(item.caption));
        else
            box->addItem(QString::fromLatin1(item));
    }
    return box;
}

} // namespace

// Creates the controls the other methods reach through member pointers, so it has to run once,
// after m_photoSet is made and before form, setForm or choices is called.
void frmApplicationAddDateStamp::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* set = new QGroupBox(QStringLiteral("Select Photos to add Time/Date Stamp"), this);
    (new QVBoxLayout(set))->addWidget(m_photoSet);
    // The photo set alone has a stretch factor, so it takes the extra height when the window
    // grows.
    layout->addWidget(set, 1);
    layout->addWidget(buildStampOptions());
    layout->addWidget(buildFontFrame());
    layout->addWidget(buildOutputRow());
    // Given its place here, but the constructor hides it and only a run shows it.
    m_ProgressBar1 = Named(new QProgressBar(this), QStringLiteral("ProgressBar1"));
    layout->addWidget(m_ProgressBar1);
    auto* buttons = new QHBoxLayout;
    m_cmdAddDateStamp = Named(new QPushButton(QStringLiteral("&Start"), this), QStringLiteral("cmdAddDateStamp"));
    m_cmdExit = Named(new QPushButton(QStringLiteral("&Exit"), this), QStringLiteral("cmdExit"));
    buttons->addStretch();
    buttons->addWidget(m_cmdAddDateStamp);
    buttons->addWidget(m_cmdExit);
    layout->addLayout(buttons);
    connect(m_cmdAddDateStamp, &QPushButton::clicked, this, &frmApplicationAddDateStamp::cmdAddDateStamp_Click);
    // Exit goes through reject and so reaches the overridden done, which saves the settings.
    connect(m_cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    resize(760, 780);
}

// In each group the position in the button array is the option number that ChosenOption returns
// and the settings keys carry, so buttons may be moved on screen but not renumbered.
QWidget* frmApplicationAddDateStamp::buildStampOptions()
{
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    // Without margins of its own the row lines up with the frames above and below it.
    row->setContentsMargins(0, 0, 0, 0);

    auto* date = new QGroupBox(QStringLiteral("Add Time/Date Stamp"), box);
    auto* dateLayout = new QVBoxLayout(date);
    // An explicit group rather than the automatic exclusivity of sibling radio buttons, because
    // setOptions must be able to lift the exclusivity for a moment. The group is no widget and
    // does not appear in the layout.
    auto* dateGroup = new QButtonGroup(date);
    m_optDateStampType[0] = radio(date, dateGroup, QStringLiteral("optDateStampType(0)"),
                                  QStringLiteral("Stamp Embedded File Date/Time (EXIF - Metadata)"));
    m_optDateStampType[1]
        = radio(date, dateGroup, QStringLiteral("optDateStampType(1)"), QStringLiteral("Enter Date:"));
    // Created between the second and third option so that the Tab key, which by default follows
    // the order of creation, visits the controls as they are shown.
    m_txtDateStamp = Named(new QLineEdit(date), QStringLiteral("txtDateStamp"));
    m_optDateStampType[2] = radio(date, dateGroup, QStringLiteral("optDateStampType(2)"), QStringLiteral("None"));
    // The casts give the list a single element type; a braced list mixing QRadioButton and
    // QLineEdit pointers has none that the loop could deduce.
    for (QWidget* w : {static_cast<QWidget*>(m_optDateStampType[0]), static_cast<QWidget*>(m_optDateStampType[1]),
                       static_cast<QWidget*>(m_txtDateStamp), static_cast<QWidget*>(m_optDateStampType[2])})
        dateLayout->addWidget(w);

    auto* gps = new QGroupBox(QStringLiteral("Add GPS Stamp"), box);
    auto* gpsLayout = new QFormLayout(gps);
    auto* gpsGroup = new QButtonGroup(gps);
    m_optGPSStamp[0] = radio(gps, gpsGroup, QStringLiteral("optGPSStamp(0)"),
                             QStringLiteral("Stamp Embedded GPS Positions (EXIF - Metadata)"));
    m_optGPSStamp[1] = radio(gps, gpsGroup, QStringLiteral("optGPSStamp(1)"), QStringLiteral("Enter GPS:"));
    m_optGPSStamp[2] = radio(gps, gpsGroup, QStringLiteral("optGPSStamp(2)"), QStringLiteral("None"));
    m_txtLat = Named(new QLineEdit(gps), QStringLiteral("txtLat"));
    m_txtLong = Named(new QLineEdit(gps), QStringLiteral("txtLong"));
    gpsLayout->addRow(m_optGPSStamp[0]);
    gpsLayout->addRow(m_optGPSStamp[1]);
    // The two position fields stand directly under "Enter GPS:", the option that uses them, and
    // before "None", although they are created last.
    gpsLayout->addRow(QStringLiteral("Lat:"), m_txtLat);
    gpsLayout->addRow(QStringLiteral("Long:"), m_txtLong);
    gpsLayout->addRow(m_optGPSStamp[2]);

    auto* moon = new QGroupBox(QStringLiteral("Add Moon Phase Icon"), box);
    auto* moonLayout = new QVBoxLayout(moon);
    auto* moonGroup = new QButtonGroup(moon);
    // With two buttons only, "None" is number 1 here and not 2; choices reads button 0 alone to
    // decide on the moon.
    m_optMoonPhase[0]
        = radio(moon, moonGroup, QStringLiteral("optMoonPhase(0)"), QStringLiteral("Stamp Moon Phase Icon"));
    m_optMoonPhase[1] = radio(moon, moonGroup, QStringLiteral("optMoonPhase(1)"), QStringLiteral("None"));
    moonLayout->addWidget(m_optMoonPhase[0]);
    moonLayout->addWidget(m_optMoonPhase[1]);
    // This box has fewer rows than its neighbours, so the stretch keeps its buttons at the top.
    moonLayout->addStretch();

    row->addWidget(date);
    row->addWidget(gps);
    row->addWidget(moon);
    return box;
}

QWidget* frmApplicationAddDateStamp::buildFontFrame()
{
    auto* frame = new QGroupBox(QStringLiteral("Font"), this);
    auto* form = new QFormLayout(frame);
    // The lists come from the same tables that limit the stored indexes in the settings, so window
    // and settings agree on the number of items.
    m_cboFontType = fontList(frame, QStringLiteral("cboFontType"), kFontTypes);
    m_cboFontPoint = fontList(frame, QStringLiteral("cboFontPoint"), kFontPoints);
    m_cboFontColor = fontList(frame, QStringLiteral("cboFontColor"), kFontColours);
    // Both boxes start with two states; setCheckValue adds the third when a stored value asks for
    // it.
    m_chkBold = Named(new QCheckBox(QStringLiteral("Font Bold"), frame), QStringLiteral("chkBold"));
    m_chkItalic = Named(new QCheckBox(QStringLiteral("Font Italic"), frame), QStringLiteral("chkItalic"));
    form->addRow(QStringLiteral("Font Type:"), m_cboFontType);
    form->addRow(QStringLiteral("Point Size:"), m_cboFontPoint);
    form->addRow(QStringLiteral("Font Color:"), m_cboFontColor);
    form->addRow(m_chkBold);
    form->addRow(m_chkItalic);
    return frame;
}

QWidget* frmApplicationAddDateStamp::buildOutputRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_txtOutputDir = Named(new QLineEdit(row), QStringLiteral("txtOutputDir"));
    m_txtOutputDir->setReadOnly(true); // only "Browse..." changes the folder
    m_cmdBrowse = Named(new QPushButton(QStringLiteral("Browse..."), row), QStringLiteral("cmdBrowse"));
    m_chkOverwrite = Named(new QCheckBox(QStringLiteral("Overwrite Image"), row), QStringLiteral("chkOverwrite"));
    // No settings row stores this box, so each new window starts with overwriting on, which is
    // also the default in StampChoices.
    m_chkOverwrite->setChecked(true);
    layout->addWidget(new QLabel(QStringLiteral("Output Folder:"), row));
    // The path takes the spare width, so a long folder name stays readable while the button and
    // the check box keep their size.
    layout->addWidget(m_txtOutputDir, 1);
    layout->addWidget(m_cmdBrowse);
    layout->addWidget(m_chkOverwrite);
    connect(m_cmdBrowse, &QPushButton::clicked, this, &frmApplicationAddDateStamp::cmdBrowse_Click);
    return row;
}

} // namespace photoapps::stamp
