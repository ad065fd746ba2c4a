/*
 * Builds a two-tab options window and keeps it in step with the OptionsLogic that holds the
 * values. showLogic() copies the logic into the widgets and readFields() copies the marker tab
 * back, while the symbol tab reports each pick to the logic at once. OK and Apply read the fields
 * and then call apply(); Cancel closes without doing either.
 */
#include "trailbook/dialogs/frmOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "trailbook/dialogs/ColourSwatch.h"
#include "trailbook/dialogs/OptionsLogic.h"
#include "trailbook/dialogs/SymbolTable.h"

namespace trailbook {

frmOptions::frmOptions(OptionsLogic& logic, QWidget* parent)
    : QDialog(parent)
    , m_logic(logic)
    , tbsOptions(new QTabWidget(this))
    , ComboShape(new QComboBox(this))
    , ComboColor(new ColourSwatch(this))
    , CheckShowAll(new QCheckBox(QStringLiteral("Display all visible markers on map"), this))
    , ComboSymbolStyle(new QComboBox(this))
    , ComboSymbolColor(new QComboBox(this))
    , m_colourLabel(new QLabel(QStringLiteral("Symbol Color"), this))
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Options"));
    tbsOptions->addTab(markerTab(), QStringLiteral("Aerial/Topo"));
    tbsOptions->setTabToolTip(0, QStringLiteral("Set Default Marker Style and Color"));
    tbsOptions->addTab(symbolTab(), QStringLiteral("Census"));
    tbsOptions->setTabToolTip(1, QStringLiteral("Set Pin Color"));
    auto* buttons
        = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // Shape, colour and the check box reach the logic through this call, so it has to precede
        // apply(), which would otherwise work with the previous values.
        readFields();
        hide(); // the maps may be drawn again by the apply
        m_logic.apply();
        // Still needed after hide(), which closes the window but leaves the result at Rejected.
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Same steps as OK without hiding or closing, so the user can go on editing.
    connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, [this] {
        readFields();
        m_logic.apply();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tbsOptions);
    layout->addWidget(buttons);
    // Runs after both tabs are built: setCurrentIndex() in showLogic() can select a row only once
    // the combo boxes have their entries.
    m_logic.load();
    showLogic();
}

QWidget* frmOptions::markerTab()
{
    auto* page = new QWidget(this);
    // Each entry's position equals the number in its text, so the index of "3 - Check" is 3 and
    // can serve directly as the shape value.
    ComboShape->addItems({QStringLiteral("0 - None"), QStringLiteral("1 - Small Circle"),
                          QStringLiteral("2 - Big Circle"), QStringLiteral("3 - Check"), QStringLiteral("4 - X"),
                          QStringLiteral("5 - Cross")});
    auto* frame = new QGroupBox(QStringLiteral("Default Marker Settings"), page);
    auto* form = new QFormLayout(frame);
    form->addRow(QStringLiteral("Marker Style"), ComboShape);
    form->addRow(QStringLiteral("Marker Color"), ComboColor);
    auto* text = new QLabel(QStringLiteral("Select  the default style and color to use when adding new markers to the "
                                           "Aerial/Topographic map view."),
                            page);
    text->setWordWrap(true);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(frame);
    layout->addWidget(CheckShowAll);
    layout->addWidget(text);
    return page;
}

QWidget* frmOptions::symbolTab()
{
    auto* page = new QWidget(this);
    // Added in table order, so the combo index is also the style position in Styles().
    for (const symbols::Style& style : symbols::Styles())
        ComboSymbolStyle->addItem(style.item);
    auto* frame = new QGroupBox(QStringLiteral("Default Symbol"), page);
    auto* form = new QFormLayout(frame);
    form->addRow(QStringLiteral("Symbol Style"), ComboSymbolStyle);
    form->addRow(m_colourLabel, ComboSymbolColor);
    // activated fires when the user picks an entry and not on setCurrentIndex(), so showLogic()
    // can set the index without calling back into the logic.
    connect(ComboSymbolStyle, &QComboBox::activated, this, [this](int style) {
        // The logic must change first, because showLogic() takes the colour list and its index
        // from there.
        m_logic.chooseStyle(style);
        showLogic();
    });
    connect(ComboSymbolColor, &QComboBox::activated, this, [this](int colour) { m_logic.chooseColour(colour); });
    // QComboBox has no signal for gaining focus, so eventFilter() watches for it.
    ComboSymbolStyle->installEventFilter(this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(frame);
    layout->addStretch();
    return page;
}

bool frmOptions::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ComboSymbolStyle && event->type() == QEvent::FocusIn)
        m_logic.styleFocused();
    // The event is passed on after the logic has been told, so the combo box still takes the focus
    // as usual.
    return QDialog::eventFilter(watched, event);
}

// Puts the logic's fields into the widgets.
void frmOptions::showLogic()
{
    ComboShape->setCurrentIndex(m_logic.shape);
    ComboColor->setColour(m_logic.colour);
    CheckShowAll->setChecked(m_logic.showAll);
    ComboSymbolStyle->setCurrentIndex(m_logic.styleIndex);
    // addItems() appends, so the old colours have to go first. The index is set last, since
    // clear() resets it to -1 and filling an empty list moves it to 0.
    ComboSymbolColor->clear();
    ComboSymbolColor->addItems(m_logic.colourItems);
    ComboSymbolColor->setCurrentIndex(m_logic.colourIndex);
    ComboSymbolColor->setVisible(m_logic.colourListShown);
    // The label is hidden along with its list, or it would stand alone in the form row.
    m_colourLabel->setVisible(m_logic.colourListShown);
}

void frmOptions::readFields()
{
    // The symbol choices are not read here, because chooseStyle() and chooseColour() have already
    // passed them on.
    m_logic.shape = ComboShape->currentIndex();
    m_logic.colour = ComboColor->colour();
    m_logic.showAll = CheckShowAll->isChecked();
}

} // namespace trailbook
