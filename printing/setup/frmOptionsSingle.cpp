/*
 * Builds the setup window for one picture and moves its choices between stored settings, widgets
 * and print values. Form_Load shows the stored settings through setControls; controls() reads the
 * widgets back over m_controls, so a field that no widget supplies keeps its loaded value.
 * gatherPrintValues turns the result into m_values for printing. Closing waits for a running job,
 * then does its clean-up and saving once, guarded by m_unloaded.
 */
#include "printing/setup/frmOptionsSingle.h"

#include <QCloseEvent>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include "platform/ui/WindowPlacement.h"
#include "printing/engine/PrintImages.h"
#include "printing/list/PrintList.h"
#include "printing/setup/ChoiceLists.h"
#include "printing/setup/GatherPrintValues.h"
#include "printing/setup/SetupSettings.h"
#include "printing/setup/SetupWidgets.h"

namespace printing {

namespace {

// Fills columns 0 to 2 of the row with label, box and unit. The parent owns all three widgets; the
// returned pointer is only for reading and setting the text.
QLineEdit* inchesBox(QGridLayout* grid, int row, const QString& label, const QString& name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    grid->addWidget(new QLabel(label, parent), row, 0);
    grid->addWidget(box, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("(inches)"), parent), row, 2);
    return box;
}

} // namespace

frmOptionsSingle::frmOptionsSingle(PrintSetupServices services, QWidget* parent)
    : PrintSetupWindow(QStringLiteral("Single-Image Print Setup"), std::move(services), false,
                       {QStringLiteral("Header1:"), QStringLiteral("Header2:"), QStringLiteral("Filename:"),
                        QStringLiteral("Footer:")},
                       parent)
{
    setObjectName(QStringLiteral("frmOptionsSingle"));
    tabs()->addTab(buildImageTab(), QStringLiteral("Image Setup"));
    tabs()->addTab(m_form.paperTab(), QStringLiteral("&Paper/Printer Setup"));
    tabs()->addTab(m_form.captionsTab(), QStringLiteral("Image Captions"));
    tabs()->addTab(m_form.headersTab(), QStringLiteral("Headers/Footers"));
    buildFileMenu({});
    resize(QSize(6975, 5040) / platform::kTwipsPerPixel);
    // Has to come last: setControls dereferences the boxes and buttons that buildImageTab creates,
    // and until then those pointers are null.
    Form_Load();
}

QWidget* frmOptionsSingle::buildImageTab()
{
    auto* tab = new QWidget;
    auto* layout = new QHBoxLayout(tab);
    auto* margins = new QGroupBox(QStringLiteral("Margins"), tab);
    auto* marginGrid = new QGridLayout(margins);
    // The first box widens every cell, moving the picture across the page; its label says so.
    m_txtColOffset
        = inchesBox(marginGrid, 0, QStringLiteral("Left/Right Margins:"), QStringLiteral("txtColOffset"), margins);
    m_txtRowOffset
        = inchesBox(marginGrid, 1, QStringLiteral("Top/Bottom Margins:"), QStringLiteral("txtRowOffset"), margins);
    layout->addWidget(margins);
    auto* sizes = new QGroupBox(QStringLiteral("Output Image Size"), tab);
    auto* sizeGrid = new QGridLayout(sizes);
    sizeGrid->addWidget(new QLabel(QStringLiteral("Image Dimensions in Inches"), sizes), 0, 0, 1, 3);
    QStringList captions;
    for (const ImageSize& size : ImageSizes())
        captions << size.caption;
    m_optImgSize = new OptionButtons(QStringLiteral("optImgSize"), captions, {0, 1, 2, 3, 4, 5}, sizes);
    // Button i goes to row i + 1, below the heading in row 0. Six sizes fill rows 1 to 6, and the
    // width and height boxes take rows 7 and 8, so a further size means moving those boxes and
    // extending the index list above.
    for (int i = 0; i < captions.size(); ++i)
        sizeGrid->addWidget(m_optImgSize->button(i), i + 1, 0, 1, 3);
    m_txtImgWidth = inchesBox(sizeGrid, 7, QStringLiteral("Image Width:"), QStringLiteral("txtImgWidth"), sizes);
    m_txtImgHeight = inchesBox(sizeGrid, 8, QStringLiteral("Image Height:"), QStringLiteral("txtImgHeight"), sizes);
    connect(m_optImgSize, &OptionButtons::chosen, this, &frmOptionsSingle::optImgSize_Click);
    layout->addWidget(sizes);
    return tab;
}

void frmOptionsSingle::Form_Load()
{
    printList().clear();
    SingleSetupControls loaded;
    LoadPrinterSetupSingleSettings(loaded, store());
    // Settled before setControls, which enables or disables the width and height boxes by the
    // chosen size.
    loaded.chooseSizeWhenNone();
    setControls(loaded);
    printList().setItems({m_services.handOffPath});
    // Written after setControls, so showing the stored settings cannot replace the current file's
    // name.
    m_form.headerTexts[2]->setText(QStringLiteral("File: ") + m_services.currentFile());
}

void frmOptionsSingle::optImgSize_Click(int)
{
    // Reads the choice from the group and ignores the argument, so the signal and the direct call
    // from setControls give the same result. Disabled boxes keep their text, and controls() still
    // collects it.
    const bool custom = m_optImgSize->group().chosen == kCustomImageSize;
    m_txtImgWidth->setEnabled(custom);
    m_txtImgHeight->setEnabled(custom);
}

SingleSetupControls frmOptionsSingle::controls() const
{
    SingleSetupControls c = m_controls;
    m_form.collect(c);
    c.txtColOffset = m_txtColOffset->text();
    c.txtRowOffset = m_txtRowOffset->text();
    c.txtImgWidth = m_txtImgWidth->text();
    c.txtImgHeight = m_txtImgHeight->text();
    c.optImgSize = m_optImgSize->group();
    return c;
}

void frmOptionsSingle::setControls(const SingleSetupControls& c)
{
    m_controls = c;
    m_form.show(c);
    m_txtColOffset->setText(c.txtColOffset);
    m_txtRowOffset->setText(c.txtRowOffset);
    m_txtImgWidth->setText(c.txtImgWidth);
    m_txtImgHeight->setText(c.txtImgHeight);
    m_optImgSize->show(c.optImgSize);
    // Called directly so that the boxes match the shown choice whether or not show() emits the
    // chosen signal.
    optImgSize_Click(c.optImgSize.chosen);
}

QString frmOptionsSingle::gatherPrintValues()
{
    m_controls = controls();
    GatherPrintValues(m_controls, m_values);
    KeepShowFlags(m_controls, m_values);
    // m_values is already filled at this point, even when a number is refused, so the caller has
    // to look at the returned text before using the values.
    return RefusedNumber(m_controls);
}

void frmOptionsSingle::unloader(bool)
{
    QWidget* main = m_services.mainWindow;
    // The main window is optional; without one there is nothing to bring forward.
    if (!main)
        return;
    main->show();
    main->raise();
    main->activateWindow();
}

void frmOptionsSingle::closeEvent(QCloseEvent* event)
{
    // A job still running may yet load the hand-off file: the window goes out of sight
    // and finishes closing once the job has ended.
    if (IsPrintJobRunning()) {
        event->ignore();
        hide();
        // close() sends a close event to a hidden window too, so control comes back here about
        // every 100 ms until the job ends. With this window as the timer's receiver, the call is
        // dropped if the window is destroyed first.
        QTimer::singleShot(100, this, &QWidget::close);
        return;
    }
    if (!m_unloaded) {
        // Set before the work, so a further close event skips the deletion, the saving and the
        // raising of the main window and goes straight to the base class.
        m_unloaded = true;
        if (QFile::exists(m_services.handOffPath))
            QFile::remove(m_services.handOffPath);
        SavePrinterSetupSingleSettings(controls(), store());
        unloader(true);
    }
    QMainWindow::closeEvent(event);
}

} // namespace printing
