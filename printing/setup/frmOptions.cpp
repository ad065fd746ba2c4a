/*
 * Runs the multi-image print setup: it lays out its own pages beside the shared ones, loads the
 * stored settings into them and saves them when the window closes. The widgets hold the current
 * state, while m_controls keeps the fields that no widget shows; controls merges the two and
 * setControls spreads a value over both. Clicks on the layout options go through the rules in
 * MultiSetupControls and then showLayout, which touches just the options and the visibility. The
 * photo set feeds the print list through a signal, and printing reads its numbers from a fresh
 * copy of the controls.
 */
#include "printing/setup/frmOptions.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "files/FileTypes.h"
#include "photoset/PhotoSet.h"
#include "photoset/PhotoSources.h"
#include "platform/ui/WindowPlacement.h"
#include "printing/list/PrintList.h"
#include "printing/setup/GatherPrintValues.h"
#include "printing/setup/SetupSettings.h"
#include "printing/setup/SetupWidgets.h"

namespace printing {

namespace {

// Until the program hands in its main window, every source is empty.
class NoPhotoSources : public photoset::PhotoSources
{
public:
    QStringList listedFiles() const override { return {}; }
    QStringList selectedFiles() const override { return {}; }
    QStringList albumFiles() const override { return {}; }
};

// The result is a reference, so the empty stand-by object is static and outlives the call. With no
// sources given, the photo set works on three empty lists instead of a null pointer.
const photoset::PhotoSources& sourcesOf(const PrintSetupServices& services)
{
    static const NoPhotoSources none;
    return services.sources ? *services.sources : none;
}

photoset::PhotoSetCaptions photoSetCaptions()
{
    photoset::PhotoSetCaptions captions;
    captions.currentOption = QStringLiteral("Print Images from Current Directory");
    captions.secondOption = QStringLiteral("Print Selected Images");
    captions.albumOption = QStringLiteral("Print Images from Photo Album");
    captions.dateTitle = QStringLiteral("Modified");
    // Album and print settings files are listed and counted, never printed.
    captions.keepOutOfWorkingList
        = [](const QString& path) { return files::IsImageListFile(path) || files::IsPrintSettingsFile(path); };
    return captions;
}

} // namespace

frmOptions::frmOptions(PrintSetupServices services, QWidget* parent)
    : PrintSetupWindow(QStringLiteral("Multi-Image Print Setup"), std::move(services), true,
                       {QStringLiteral("Header 1:"), QStringLiteral("Header 2:"), QStringLiteral("Footer 1:"),
                        QStringLiteral("Footer 2:")},
                       parent)
{
    setObjectName(QStringLiteral("frmOptions"));
    tabs()->addTab(buildImagesTab(), QStringLiteral("Images to Print"));
    tabs()->addTab(buildImageSetupTab(), QStringLiteral("Image Setup"));
    m_chkPageNumbers
        = new StateCheckBox(QStringLiteral("Show Page Numbers"), QStringLiteral("chkPageNumbers"), m_form.paperTab());
    // The cast relies on SetupForm having given this page a grid layout. The check box spans both
    // columns of row 3, between the number of copies and the stretching row.
    static_cast<QGridLayout*>(m_form.paperTab()->layout())->addWidget(m_chkPageNumbers, 3, 0, 1, 2);
    tabs()->addTab(m_form.paperTab(), QStringLiteral("&Paper/Printer Setup"));
    tabs()->addTab(m_form.captionsTab(), QStringLiteral("Image Captions"));
    tabs()->addTab(m_form.headersTab(), QStringLiteral("Headers/Footers"));

    auto* open = new QAction(QStringLiteral("&Open Print Settings "), this);
    open->setObjectName(QStringLiteral("mnuOpenSettings"));
    connect(open, &QAction::triggered, this, &frmOptions::mnuOpenSettings_Click);
    auto* save = new QAction(QStringLiteral("&Save Print Settings"), this);
    save->setObjectName(QStringLiteral("mnuSaveSettings"));
    // The two save entries share one handler; the flag tells it whether the files go along.
    connect(save, &QAction::triggered, this, [this] { mnuSaveSettings_Click(false); });
    auto* saveFiles = new QAction(QStringLiteral("S&ave Print Settings w/Files"), this);
    saveFiles->setObjectName(QStringLiteral("mnuSaveSettingsFiles"));
    connect(saveFiles, &QAction::triggered, this, [this] { mnuSaveSettings_Click(true); });
    buildFileMenu({open, save, saveFiles});
    // The size is given in twips and divided down to pixels. At 15 twips to a pixel it would come
    // to 600 by 440.
    resize(QSize(9000, 6600) / platform::kTwipsPerPixel);
    // Loading comes last because it writes into the widgets of all the pages built above.
    Form_Load(true);
}

QWidget* frmOptions::buildImagesTab()
{
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    auto* frame = new QGroupBox(QStringLiteral("Select Images"), tab);
    auto* frameLayout = new QVBoxLayout(frame);
    m_photoSet = new photoset::PhotoSet(sourcesOf(m_services), photoSetCaptions(), frame);
    frameLayout->addWidget(m_photoSet);
    layout->addWidget(frame);
    // Whenever the photo set has been shown, its working list replaces the items of the print
    // list. The connection is made before Form_Load calls ShowPhotoSet, so a signal from that
    // first showing is not missed.
    connect(m_photoSet, &photoset::PhotoSet::photoSetShown, this,
            [this] { printList().setItems(m_photoSet->workingList()); });
    return tab;
}

// Builds either of the two sizing frames, each with two labelled boxes that are handed back
// through the pointer arguments. The frame has no parent until the caller adds it to a layout.
QGroupBox* frmOptions::sizingFrame(const QString& name, const QString& title, const QStringList& labels,
                                   QLineEdit** first, QLineEdit** second, bool inches)
{
    auto* frame = new QGroupBox(title);
    frame->setObjectName(name);
    auto* grid = new QGridLayout(frame);
    QLineEdit** boxes[2] = {first, second};
    // The frame's name decides what its boxes are called: "fraColumns" gives the column and row
    // counts, and any other name gives the image width and height.
    const QStringList names = name == QLatin1String("fraColumns")
        ? QStringList{QStringLiteral("txtNumOfCols"), QStringLiteral("txtNumOfRows")}
        : QStringList{QStringLiteral("txtImgWidth"), QStringLiteral("txtImgHeight")};
    for (int row = 0; row < 2; ++row) {
        *boxes[row] = new QLineEdit(frame);
        (*boxes[row])->setObjectName(names[row]);
        grid->addWidget(new QLabel(labels[row], frame), row, 0);
        grid->addWidget(*boxes[row], row, 1);
        if (inches)
            grid->addWidget(new QLabel(QStringLiteral("(inches)"), frame), row, 2);
    }
    return frame;
}

QWidget* frmOptions::buildImageSetupTab()
{
    auto* tab = new QWidget;
    auto* grid = new QGridLayout(tab);
    auto* display = new QGroupBox(QStringLiteral("Multiple Image Display"), tab);
    auto* displayGrid = new QGridLayout(display);
    m_optMIS = new OptionButtons(QStringLiteral("optMIS"),
                                 {QStringLiteral("Tile Images"), QStringLiteral("Montage/Moziac")}, {0, 1}, display);
    displayGrid->addWidget(m_optMIS->button(0), 0, 0, 1, 3);
    displayGrid->addWidget(m_optMIS->button(1), 1, 0, 1, 3);
    const QString spacingLabels[2]
        = {QStringLiteral("Spacing between Columns:"), QStringLiteral("Spacing between Rows:")};
    QLineEdit** spacingBoxes[2] = {&m_txtColOffset, &m_txtRowOffset};
    const char* spacingNames[2] = {"txtColOffset", "txtRowOffset"};
    for (int row = 0; row < 2; ++row) {
        auto* label = new QLabel(spacingLabels[row], display);
        *spacingBoxes[row] = new QLineEdit(display);
        (*spacingBoxes[row])->setObjectName(QLatin1String(spacingNames[row]));
        auto* unit = new QLabel(QStringLiteral("(inches)"), display);
        // The two option buttons take rows 0 and 1, so spacing row 0 lands in grid row 2 and
        // spacing row 1 in grid row 3.
        displayGrid->addWidget(label, row + 2, 0);
        displayGrid->addWidget(*spacingBoxes[row], row + 2, 1);
        displayGrid->addWidget(unit, row + 2, 2);
        // Label, box and unit are all collected, six widgets for the two rows, so that showLayout
        // can hide or show the spacing as a whole.
        m_spacing << label << *spacingBoxes[row] << unit;
    }
    grid->addWidget(display, 0, 0, 1, 2);
    m_optSelect = new OptionButtons(
        QStringLiteral("optSelect"),
        {QStringLiteral("Number of Images per Columns/Rows"), QStringLiteral("Specify Image Dimensions (inches)")},
        {0, 1}, tab);
    grid->addWidget(m_optSelect->button(0), 1, 0);
    grid->addWidget(m_optSelect->button(1), 1, 1);
    m_fraColumns = sizingFrame(QStringLiteral("fraColumns"), QString(),
                               {QStringLiteral("Images per Column:  "), QStringLiteral("Images per Row:")},
                               &m_txtNumOfCols, &m_txtNumOfRows, false);
    m_fraDimensions = sizingFrame(QStringLiteral("fraDimensions"), QStringLiteral("Specify Dimensions"),
                                  {QStringLiteral("Image Width:"), QStringLiteral("Image Height:")}, &m_txtImgWidth,
                                  &m_txtImgHeight, true);
    // Both frames sit in the same cell, so whichever is visible appears in the same place. Their
    // visibility is set by showLayout.
    grid->addWidget(m_fraColumns, 2, 0, 1, 2);
    grid->addWidget(m_fraDimensions, 2, 0, 1, 2);
    grid->setRowStretch(3, 1);
    connect(m_optMIS, &OptionButtons::chosen, this, &frmOptions::optMIS_Click);
    connect(m_optSelect, &OptionButtons::chosen, this, &frmOptions::optSelect_Click);
    return tab;
}

// Applies a click on the tile or montage option. The result goes to showLayout rather than
// setControls, so texts the user has typed but not yet saved are not written again.
void frmOptions::optMIS_Click(int index)
{
    MultiSetupControls c = controls();
    // The click has already checked its button, so controls reports it as chosen. Resetting it to
    // -1 lets setMIS start from no option instead of from the result of the click.
    c.optMIS.chosen = -1;
    c.setMIS(index, true);
    showLayout(c);
}

void frmOptions::optSelect_Click(int index)
{
    MultiSetupControls c = controls();
    // Cleared for the same reason as in optMIS_Click, here for the choice between image counts and
    // image dimensions.
    c.optSelect.chosen = -1;
    c.setSelect(index, true);
    showLayout(c);
}

// Reads the stored settings over the current state, so fields that the loading leaves alone keep
// their present values. With fillHistories false, these include the header and footer histories.
void frmOptions::Form_Load(bool fillHistories)
{
    MultiSetupControls c = controls();
    LoadPrinterSetupSettings(c, store(), fillHistories);
    setControls(c);
    // Counting and showing must follow setControls, which is what tells the photo set the source
    // to use.
    m_photoSet->CountPhotoSets();
    m_photoSet->ShowPhotoSet();
    m_form.updateCaptionInputs();
}

// Starts from m_controls because some fields, such as the Show flags, have no widget and would
// otherwise be lost; everything that has a widget is then overwritten from the screen.
MultiSetupControls frmOptions::controls() const
{
    MultiSetupControls c = m_controls;
    m_form.collect(c);
    c.optMIS = m_optMIS->group();
    c.optSelect = m_optSelect->group();
    c.source.chosen = m_photoSet->chosenSource();
    c.txtColOffset = m_txtColOffset->text();
    c.txtRowOffset = m_txtRowOffset->text();
    c.txtNumOfCols = m_txtNumOfCols->text();
    c.txtNumOfRows = m_txtNumOfRows->text();
    c.txtImgWidth = m_txtImgWidth->text();
    c.txtImgHeight = m_txtImgHeight->text();
    c.chkPageNumbers = m_chkPageNumbers->state();
    // isHidden gives the widget's own setting as showLayout made it. isVisible would also be false
    // while another tab is in front or the window is not yet open, and the layout would be read
    // wrongly.
    c.fraColumnsVisible = !m_fraColumns->isHidden();
    c.fraDimensionsVisible = !m_fraDimensions->isHidden();
    // One box stands for all six spacing widgets, since they are hidden and shown together.
    c.spacingVisible = !m_txtColOffset->isHidden();
    return c;
}

// Puts the two option groups and the three visibility flags on the screen. Just the groups are
// copied to m_controls, as controls reads the flags back from the widgets.
void frmOptions::showLayout(const MultiSetupControls& c)
{
    m_controls.optMIS = c.optMIS;
    m_controls.optSelect = c.optSelect;
    m_optMIS->show(c.optMIS);
    m_optSelect->show(c.optSelect);
    for (QWidget* widget : m_spacing)
        widget->setHidden(!c.spacingVisible);
    m_fraColumns->setHidden(!c.fraColumnsVisible);
    m_fraDimensions->setHidden(!c.fraDimensionsVisible);
}

void frmOptions::setControls(const MultiSetupControls& c)
{
    // The whole value is kept first, so that fields without a widget are still there when controls
    // is called next.
    m_controls = c;
    m_form.show(c);
    showLayout(c);
    m_txtColOffset->setText(c.txtColOffset);
    m_txtRowOffset->setText(c.txtRowOffset);
    m_txtNumOfCols->setText(c.txtNumOfCols);
    m_txtNumOfRows->setText(c.txtNumOfRows);
    m_txtImgWidth->setText(c.txtImgWidth);
    m_txtImgHeight->setText(c.txtImgHeight);
    m_chkPageNumbers->setState(c.chkPageNumbers);
    // The photo set takes the source as one value for each of the options 0 to 2, while controls
    // reads it back as a single index.
    m_photoSet->setOptions(c.source.value(0), c.source.value(1), c.source.value(2));
}

QStringList frmOptions::photosToPrint() const
{
    return m_photoSet->workingList();
}

// Asks the print list, which the photo set's signal fills from its working list. A selection of
// nothing but album or print settings files is kept out of that list, so it ends in the message
// and false.
bool frmOptions::readyToPrint()
{
    if (printList().listCount() > 0)
        return true;
    inform(QStringLiteral("No Items Selected to Print"));
    return false;
}

QString frmOptions::gatherPrintValues()
{
    // The screen is copied to m_controls first, because the calls below work on that copy and not
    // on the widgets; all of them thus see the same state.
    m_controls = controls();
    GatherPrintValues(m_controls, m_values);
    KeepShowFlags(m_controls, m_values);
    return RefusedNumber(m_controls);
}

void frmOptions::closeEvent(QCloseEvent* event)
{
    // Saves what is on the screen together with the fields kept in m_controls, before the base
    // class handles the closing.
    SavePrinterSetupSettings(controls(), store());
    QMainWindow::closeEvent(event);
}

} // namespace printing
