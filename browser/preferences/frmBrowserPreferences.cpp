/*
 * Builds the preferences dialog from a copy of the values and hands the edits back. The
 * constructor fills four tabs, and the widgets then hold the edits until the close button runs
 * cmdClose_Click, which checks the numbers first and only then replaces the stored values and
 * accepts. The video option is the exception: a click writes it to the stored values and emits a
 * signal straight away. The custom tool table is not kept as a member; customTools reads it from
 * the widgets whenever it is asked for.
 */
#include "browser/preferences/frmBrowserPreferences.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "browser/common/BrowserGlobals.h"
#include "platform/ui/MessageBoxes.h"

namespace browser::preferences {

namespace {

// Sets the object name and returns the widget with its own type, so creating, naming and storing
// it fit in one expression.
template <typename W> W* named(W* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

// Gives the object name of one control in a row of like controls: "optFileOptions" and 2 make
// "optFileOptions(2)".
QString indexed(const char* control, int i)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(control)).arg(i);
}

// The stored use flag counts 0 unchecked, 1 checked, 2 greyed; a check box counts
// checked and greyed the other way round.
Qt::CheckState checkStateOf(qint16 useFlag)
{
    // The clamp keeps the index inside the table whatever 16-bit number was stored: -5 shows as
    // unchecked and 7 as greyed.
    static constexpr Qt::CheckState states[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};
    return states[std::clamp<int>(useFlag, 0, 2)];
}

// The way back from checkStateOf. The numbers are spelled out because Qt counts PartiallyChecked
// as 1 and Checked as 2, so a plain cast would swap the two.
qint16 useFlagOf(Qt::CheckState state)
{
    return state == Qt::Checked ? 1 : state == Qt::PartiallyChecked ? 2 : 0;
}

} // namespace

frmBrowserPreferences::frmBrowserPreferences(const PreferenceValues& values, const CustomToolTable& tools,
                                             QWidget* parent)
    : QDialog(parent)
    , m_values(values)
{
    setObjectName(QStringLiteral("frmBrowserPreferences"));
    setWindowTitle(globals().gsProductName + QStringLiteral("  Preferences"));
    auto* tabs = named(new QTabWidget(this), QStringLiteral("SSTab1"));
    tabs->addTab(buildFileTab(), QStringLiteral("File/Thumbnail Settings"));
    // The same builder makes both entry tabs; "Tool" or "App" picks the control names, and the
    // rows it fills are the ones customTools reads later.
    tabs->addTab(buildEntryTab(QStringLiteral("Lumora Explorer Custom Tools"), "Tool", m_tools, tools.tools),
                 QStringLiteral("Custom Tools"));
    tabs->addTab(buildEntryTab(QStringLiteral("Lumora Explorer Custom Applications"), "App", m_apps, tools.apps),
                 QStringLiteral("&Custom Applications"));
    tabs->addTab(buildMultimediaTab(), QStringLiteral("&Multimedia Settings"));
    auto* close = named(new QPushButton(QStringLiteral("&Close"), this), QStringLiteral("cmdClose"));
    connect(close, &QPushButton::clicked, this, &frmBrowserPreferences::cmdClose_Click);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(close, 0, Qt::AlignRight);
}

QWidget* frmBrowserPreferences::buildFileTab()
{
    // Created without a parent: addTab in the constructor takes the page over, and the layouts
    // give the group boxes and fields their parents.
    auto* tab = new QWidget;
    auto* names = named(new QGroupBox(QStringLiteral("Filename View ")), QStringLiteral("Frame5"));
    auto* nameForm = new QFormLayout(names);
    nameForm->addRow(new QLabel(QStringLiteral("Column Header Metadata Keywords (Detail List)")));
    for (int i = 0; i < 4; ++i) {
        // The array counts from 0 but the object names and labels count from 1, so m_keywords[0]
        // is "txtKeyword1".
        m_keywords[i] = named(new QLineEdit(m_values.keywords[i]), QStringLiteral("txtKeyword%1").arg(i + 1));
        nameForm->addRow(QStringLiteral("Keyword%1:").arg(i + 1), m_keywords[i]);
    }
    const char* styles[] = {"Large Icons", "Small Icons", "List", "Details"};
    nameForm->addRow(new QLabel(QStringLiteral("View By:")));
    for (int k = 0; k < 4; ++k) {
        // The four buttons end up in the same group box, where Qt lets only one of them be checked
        // at a time. Their index is the list style number itself, so the order of the captions
        // must stay as it is.
        m_fileOptions[k] = named(new QRadioButton(QLatin1String(styles[k])), indexed("optFileOptions", k));
        m_fileOptions[k]->setChecked(k == m_values.listStyle);
        nameForm->addRow(m_fileOptions[k]);
    }
    nameForm->addRow(new QLabel(QStringLiteral("List View Options:")));
    m_gridlines = named(new QCheckBox(QStringLiteral("Allow Gridlines")), QStringLiteral("chkGridlines"));
    m_gridlines->setChecked(m_values.gridLines);
    m_sorted = named(new QCheckBox(QStringLiteral("Sorted List")), QStringLiteral("chkSorted"));
    m_sorted->setChecked(m_values.sorted);
    nameForm->addRow(m_gridlines);
    nameForm->addRow(m_sorted);

    auto* thumbs = named(new QGroupBox(QStringLiteral("Thumbnail View")), QStringLiteral("Frame3"));
    auto* thumbForm = new QFormLayout(thumbs);
    m_thumbX = named(new QLineEdit(QString::number(m_values.thumbnailWidth)), QStringLiteral("txtThumbX"));
    m_thumbY = named(new QLineEdit(QString::number(m_values.thumbnailHeight)), QStringLiteral("txtThumbY"));
    m_subDirectory = named(new QCheckBox(QStringLiteral("Allow Sub Directories")), QStringLiteral("chkSubDirectory"));
    m_subDirectory->setChecked(m_values.includeSubDirectories);
    thumbForm->addRow(QStringLiteral("Thumbnail Image Width:"), m_thumbX);
    thumbForm->addRow(QStringLiteral("Thumbnail Image Height:"), m_thumbY);
    thumbForm->addRow(m_subDirectory);

    auto* layout = new QHBoxLayout(tab);
    layout->addWidget(names);
    layout->addWidget(thumbs);
    return tab;
}

QWidget* frmBrowserPreferences::buildEntryTab(const QString& frame, const char* group, std::array<EntryRow, 4>& rows,
                                              const std::array<CustomEntry, 4>& entries)
{
    // Compares the text, not the pointers. Anything other than "Tool" is built as the application
    // group.
    const bool tools = QLatin1String(group) == QLatin1String("Tool");
    auto* tab = new QWidget;
    auto* box = named(new QGroupBox(frame), QLatin1String(tools ? "Frame4" : "Frame1"));
    auto* grid = new QVBoxLayout(box);
    for (int i = 0; i < 4; ++i) {
        const QString check
            = tools ? QStringLiteral("Custom Tool %1").arg(i + 1) : QStringLiteral("Custom Application %1").arg(i + 1);
        // A reference into m_tools or m_apps, so the widgets set here are the members that
        // customTools reads.
        EntryRow& row = rows[i];
        row.use = named(new QCheckBox(check), indexed(tools ? "chkCustomTool" : "chkCustomApp", i));
        // The grey state can be reached by clicking only where the stored flag was already 2; the
        // other boxes switch between clear and ticked.
        row.use->setTristate(entries[i].useFlag == 2);
        row.use->setCheckState(checkStateOf(entries[i].useFlag));
        row.name = named(new QLineEdit(entries[i].menuName), indexed(tools ? "txtCustomTool" : "txtCustomApp", i));
        row.path = named(new QLineEdit(entries[i].programPath),
                         indexed(tools ? "txtCustomToolPath" : "txtCustomAppPath", i));
        auto* browse = named(new QPushButton(QStringLiteral("Browse for Application (.exe)...")),
                             indexed(tools ? "cmdCustomTool" : "cmdCustomApp", i));
        if (tools) {
            row.use->setToolTip(QStringLiteral("Check to use Custom Tool %1").arg(i + 1));
            row.name->setToolTip(QStringLiteral("Name Custom Tool %1").arg(i + 1));
            row.path->setToolTip(QStringLiteral("Custom Tool %1 Path").arg(i + 1));
            browse->setToolTip(QStringLiteral("Browser for Custom Tool %1").arg(i + 1));
        }
        // The lambda runs long after this loop has ended, so it captures a copy of the field
        // pointer and not the loop's reference.
        QLineEdit* path = row.path;
        connect(browse, &QPushButton::clicked, this, [this, path] { browseForProgram(path); });
        auto* line = new QHBoxLayout;
        line->addWidget(row.use);
        line->addWidget(new QLabel(QStringLiteral("Menu Name:")));
        line->addWidget(row.name);
        grid->addLayout(line);
        auto* pathLine = new QHBoxLayout;
        pathLine->addWidget(row.path);
        pathLine->addWidget(browse);
        grid->addLayout(pathLine);
    }
    (new QVBoxLayout(tab))->addWidget(box);
    return tab;
}

QWidget* frmBrowserPreferences::buildMultimediaTab()
{
    auto* tab = new QWidget;
    auto* imaging = named(new QGroupBox(QStringLiteral("Imaging Settings")), QStringLiteral("Frame6"));
    auto* jpegLine = new QHBoxLayout(imaging);
    m_jpeg = named(new QLineEdit(QString::number(m_values.jpegQuality)), QStringLiteral("txtJPEGValue"));
    jpegLine->addWidget(new QLabel(QStringLiteral("JPEG Image Compression:")));
    jpegLine->addWidget(m_jpeg);
    jpegLine->addWidget(new QLabel(QStringLiteral("%")));
    auto* video = named(new QGroupBox(QStringLiteral("Video Application for (AVI/MPEG)")), QStringLiteral("Frame2"));
    auto* videoLines = new QVBoxLayout(video);
    const char* captions[] = {"Use Lumora's Video Application", "Use Windows Default Video Viewer"};
    for (int i = 0; i < 2; ++i) {
        m_videoTool[i] = named(new QRadioButton(QLatin1String(captions[i])), indexed("optVideoTool", i));
        // Any stored number other than 0 selects the second button, so one of the two is checked
        // whatever the value. With 0 the test is true for i = 0 alone; with 1 or 5 it is true for
        // i = 1 alone.
        m_videoTool[i]->setChecked((m_values.videoTool == 0) == (i == 0));
        videoLines->addWidget(m_videoTool[i]);
        // clicked comes from the user and not from setChecked, so filling the tab emits nothing.
        // The choice goes directly into m_values and therefore survives when the dialog is
        // rejected.
        connect(m_videoTool[i], &QRadioButton::clicked, this, [this, i] {
            m_values.videoTool = i;
            emit videoToolChosen(i);
        });
    }
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(imaging);
    layout->addWidget(video);
    return tab;
}

// A cancelled choice keeps the path that was there.
void frmBrowserPreferences::browseForProgram(QLineEdit* path)
{
    // With no chooser set the button acts like a cancelled choice.
    const QString chosen = m_chooseProgram ? m_chooseProgram() : QString();
    if (!chosen.isEmpty())
        path->setText(chosen);
}

// Reads the widgets as they stand, whether or not the dialog was accepted; a caller that wants
// only confirmed edits has to check the dialog's result first.
CustomToolTable frmBrowserPreferences::customTools() const
{
    CustomToolTable table;
    for (int i = 0; i < 4; ++i) {
        table.tools[i] = {useFlagOf(m_tools[i].use->checkState()), m_tools[i].name->text(), m_tools[i].path->text()};
        table.apps[i] = {useFlagOf(m_apps[i].use->checkState()), m_apps[i].name->text(), m_apps[i].path->text()};
    }
    return table;
}

void frmBrowserPreferences::cmdClose_Click()
{
    // Works on a copy so that a refusal leaves m_values as it was. The copy already carries the
    // video option, which the click handler put into m_values.
    PreferenceValues taken = m_values;
    const QString refused = TakeNumbers({m_thumbX->text(), m_thumbY->text(), m_jpeg->text()}, taken);
    if (!refused.isEmpty()) {
        // Good numbers stay and refused ones go back. With 100 by 100 stored and "200" and "abc"
        // typed, the width field shows 200 and the height field 100, but m_values still holds 100
        // by 100 until a later close succeeds.
        m_thumbX->setText(QString::number(taken.thumbnailWidth));
        m_thumbY->setText(QString::number(taken.thumbnailHeight));
        m_jpeg->setText(QString::number(taken.jpegQuality));
        platform::messageBoxes().inform(this, globals().gsProductName, refused);
        return;
    }
    for (int i = 0; i < 4; ++i)
        taken.keywords[i] = m_keywords[i]->text();
    taken.gridLines = m_gridlines->isChecked();
    taken.sorted = m_sorted->isChecked();
    // If no button is checked, as when the stored style was outside 0 to 3, the old style is kept.
    for (int k = 0; k < 4; ++k) {
        if (m_fileOptions[k]->isChecked())
            taken.listStyle = k;
    }
    taken.includeSubDirectories = m_subDirectory->isChecked();
    // Must come before accept, because a caller woken by the dialog's end reads values() and
    // should find the new ones.
    m_values = taken;
    accept();
}

} // namespace browser::preferences
