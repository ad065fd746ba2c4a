/*
 * Builds the widgets of the place-name result panel and stands between them and PlaceSearchLogic.
 * Clicks on the filter, search and add buttons and the control's SearchComplete event go to the
 * logic, which answers through the PlaceSearchView overrides that write rows, counts and button
 * states into the widgets. The constructor creates the widgets once, and the overrides rely on
 * them being there. Each row carries its record number, which is how a selection leads back to the
 * records.
 */
#include "trailbook/placesearch/PlaceSearchPanel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "trailbook/window/ControlDispatch.h"
#include "trailbook/window/MarkerCommands.h"
#include "trailbook/window/WrappingButton.h"

namespace trailbook {

namespace {

// Integer division drops the remainder, so the height is 162.
constexpr int kPanelHeight = 2440 / 15;
// The record number sits in column 0 under this role, where it is not displayed and moves with its
// item when the list is sorted.
constexpr int kRecordRole = Qt::UserRole;

QLabel* label(QWidget* parent, const QString& text, const QString& name)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

} // namespace

// The members are initialised in the header's order: the control dispatch must exist before the
// logic, which gets references to it and to this panel. The body makes the list first because the
// column, layout and button code below uses it.
PlaceSearchPanel::PlaceSearchPanel(Parts parts, MarkerCommands& markers, platform::component::ControlPtr placefind,
                                   PlaceFilterDialogs& dialogs, PlaceSearchLogic::OpenViewCorners corners)
    : m_parts(std::move(parts))
    , GnisControl1(std::make_unique<ControlDispatch>(std::move(placefind)))
    , m_logic(std::make_unique<PlaceSearchLogic>(markers, *GnisControl1, *this, dialogs, std::move(corners)))
{
    ListViewGNIS = new QTreeWidget(m_parts.panel);
    ListViewGNIS->setObjectName(QStringLiteral("ListViewGNIS"));
    ListViewGNIS->setRootIsDecorated(false);
    ListViewGNIS->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListViewGNIS->setHeaderLabels({QStringLiteral("State"), QStringLiteral("Type"), QStringLiteral("Name"),
                                   QStringLiteral("Latitude"), QStringLiteral("Longitude")});
    ListViewGNIS->header()->setSectionsClickable(true);
    connect(ListViewGNIS->header(), &QHeaderView::sectionClicked, this, &PlaceSearchPanel::sortByColumn);
    connect(ListViewGNIS, &QTreeWidget::itemDoubleClicked, this, [this] { m_logic->CmdAddGNIS_Click(); });
    // Add follows the selection only while Select All is enabled. isEnabled() is also false while
    // setBusy() holds the whole panel, so a selection change then leaves Add as it was. CmdAllGNIS
    // is made later, in buildRowButtons(); until then the list is empty and no selection can
    // change.
    connect(ListViewGNIS, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (CmdAllGNIS->isEnabled())
            CmdAddGNIS->setEnabled(!selectedRecords().isEmpty());
    });
    fitColumns();
    // The filters at the left; the search above the list and the row buttons below it, so the
    // list has the width of the panel's middle at the main window's least width.
    auto* right = new QVBoxLayout;
    right->addLayout(buildSearchRow());
    right->addWidget(ListViewGNIS, 1);
    right->addLayout(buildRowButtons());
    auto* layout = new QHBoxLayout(m_parts.panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildFilters());
    layout->addLayout(right, 1);
    // value(0) of an empty argument list gives an invalid variant, which toInt() turns into 0, so
    // an event without arguments reaches the logic as a count of 0.
    GnisControl1->onEvent(QStringLiteral("SearchComplete"),
                          [this](const QVariantList& a) { m_logic->SearchComplete(a.value(0).toInt()); });
}

// Defined here, where ControlDispatch is a complete type; the header only has a forward
// declaration, and the unique_ptr needs the full type to delete it.
PlaceSearchPanel::~PlaceSearchPanel() = default;

QPushButton* PlaceSearchPanel::button(QWidget* parent, const QString& caption, const QString& name,
                                      std::function<void()> action)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    connect(b, &QPushButton::clicked, this, std::move(action));
    return b;
}

QWidget* PlaceSearchPanel::buildFilters()
{
    auto* FrameFilters = new QGroupBox(QStringLiteral("GNIS Search Filters"), m_parts.panel);
    FrameFilters->setObjectName(QStringLiteral("FrameFilters"));
    auto* grid = new QGridLayout(FrameFilters);
    // The button lambdas refer to the logic object itself, so m_logic must not be replaced while
    // the buttons exist.
    PlaceSearchLogic& l = *m_logic;
    LabelStatecnt = label(FrameFilters, QStringLiteral("All States Selected"), QStringLiteral("LabelStatecnt"));
    LabelType = label(FrameFilters, QStringLiteral("All Features Selected"), QStringLiteral("LabelType"));
    LabelName = label(FrameFilters, QStringLiteral("All Names"), QStringLiteral("LabelName"));
    LabelGNISLatLon = label(FrameFilters, QStringLiteral("n/a"), QStringLiteral("LabelGNISLatLon"));
    grid->addWidget(
        button(FrameFilters, QStringLiteral("State"), QStringLiteral("CmdState"), [&l] { l.CmdState_Click(); }), 0, 0);
    grid->addWidget(LabelStatecnt, 0, 1);
    grid->addWidget(
        button(FrameFilters, QStringLiteral("Feature Type"), QStringLiteral("CmdType"), [&l] { l.CmdType_Click(); }), 1,
        0);
    grid->addWidget(LabelType, 1, 1);
    grid->addWidget(
        button(FrameFilters, QStringLiteral("Feature Name"), QStringLiteral("CmdName"), [&l] { l.CmdName_Click(); }), 2,
        0);
    grid->addWidget(LabelName, 2, 1);
    grid->addWidget(
        button(FrameFilters, QStringLiteral("Lat/Long"), QStringLiteral("CmdLatLon"), [&l] { l.CmdLatLon_Click(); }), 3,
        0);
    grid->addWidget(LabelGNISLatLon, 3, 1);
    // A long filter text wraps rather than widening the window.
    for (QLabel* l : {LabelStatecnt, LabelType, LabelName, LabelGNISLatLon})
        l->setWordWrap(true);
    grid->setColumnStretch(1, 1);
    return FrameFilters;
}

// The search with the count of what it found; the count's texts wrap, as the caption does.
QLayout* PlaceSearchPanel::buildSearchRow()
{
    QWidget* panel = m_parts.panel;
    CmdSearchGNIS = new WrappingButton(QStringLiteral("Search Geographic Names Information System (GNIS)"), panel);
    CmdSearchGNIS->setObjectName(QStringLiteral("CmdSearchGNIS"));
    connect(CmdSearchGNIS, &QPushButton::clicked, this, [this] { m_logic->CmdSearchGNIS_Click(); });
    LabelRefine = label(panel, QStringLiteral("Please refine your search"), QStringLiteral("LabelRefine"));
    LabelRefine->hide();
    LabelSearchCnt = label(panel, QString(), QStringLiteral("LabelSearchCnt"));
    LabelResults = label(panel, QStringLiteral("locations found."), QStringLiteral("LabelResults"));
    for (QLabel* l : {LabelRefine, LabelResults})
        l->setWordWrap(true);
    auto* count = new QHBoxLayout;
    count->addWidget(LabelSearchCnt);
    count->addWidget(LabelResults, 1);
    auto* counts = new QVBoxLayout;
    counts->addLayout(count);
    counts->addWidget(LabelRefine);
    auto* row = new QHBoxLayout;
    row->addWidget(CmdSearchGNIS, 3);
    row->addLayout(counts, 1);
    return row;
}

QLayout* PlaceSearchPanel::buildRowButtons()
{
    QWidget* panel = m_parts.panel;
    CmdAllGNIS = button(panel, QStringLiteral("Select All"), QStringLiteral("CmdAllGNIS"),
                        [this] { ListViewGNIS->selectAll(); });
    CmdClearGNIS = button(panel, QStringLiteral("Clear Selection"), QStringLiteral("CmdClearGNIS"), [this] {
        ListViewGNIS->clearSelection();
        // clearSelection() leaves the current item in place, so it is reset separately; NoUpdate
        // keeps this step from touching the selection.
        ListViewGNIS->setCurrentItem(nullptr, 0, QItemSelectionModel::NoUpdate);
    });
    CmdAddGNIS = button(panel, QStringLiteral("Add to Marker List"), QStringLiteral("CmdAddGNIS"),
                        [this] { m_logic->CmdAddGNIS_Click(); });
    QPushButton* close
        = button(panel, QStringLiteral("Close"), QStringLiteral("CmdCloseGNIS"), [this] { m_parts.panel->hide(); });
    auto* row = new QHBoxLayout;
    for (QPushButton* b : {CmdAllGNIS, CmdClearGNIS, CmdAddGNIS, close})
        row->addWidget(b);
    row->addStretch();
    return row;
}

// The short columns as wide as their captions, the type and the name share the rest: every
// column shows in the list's width, and the user can still widen the short ones.
void PlaceSearchPanel::fitColumns()
{
    QHeaderView* header = ListViewGNIS->header();
    // Otherwise Longitude, as the last column, would take the spare width meant for Type and Name.
    header->setStretchLastSection(false);
    for (int column = 0; column < header->count(); ++column) {
        const bool shares = column == 1 || column == 2;
        header->setSectionResizeMode(column, shares ? QHeaderView::Stretch : QHeaderView::Interactive);
        if (!shares)
            header->resizeSection(column, header->sectionSizeHint(column));
    }
}

void PlaceSearchPanel::sortByColumn(int column)
{
    ListViewGNIS->clearSelection();
    ListViewGNIS->setCurrentItem(nullptr, 0, QItemSelectionModel::NoUpdate);
    // The caption decides the direction: a first click on Name sorts ascending, a second
    // descending, a third ascending again, and a click on State then starts ascending.
    m_sort.click(ListViewGNIS->headerItem()->text(column));
    ListViewGNIS->sortItems(column, m_sort.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    // In this selection mode the new current row is also selected, so the selection handler runs
    // and can enable Add.
    if (ListViewGNIS->topLevelItemCount() > 0)
        ListViewGNIS->setCurrentItem(ListViewGNIS->topLevelItem(0));
}

void PlaceSearchPanel::clearRows()
{
    ListViewGNIS->clear();
}

void PlaceSearchPanel::addRow(const PlaceRow& row)
{
    // The list owns the item, and clear() deletes it. Automatic sorting is not switched on, so
    // rows stay in the order they were added until a header is clicked.
    auto* item = new QTreeWidgetItem(ListViewGNIS, {row.state, row.type, row.name, row.latitude, row.longitude});
    item->setData(0, kRecordRole, row.record);
}

int PlaceSearchPanel::rowCount() const
{
    return ListViewGNIS->topLevelItemCount();
}

QList<int> PlaceSearchPanel::selectedRecords() const
{
    // Walking the rows from the top gives the order on screen, which selectedItems() does not
    // promise. With records 7, 3 and 9 in the rows and the first and last selected, the result is
    // 7, 9.
    QList<int> records;
    for (int i = 0; i < ListViewGNIS->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = ListViewGNIS->topLevelItem(i);
        if (item->isSelected())
            records << item->data(0, kRecordRole).toInt();
    }
    return records;
}

QString PlaceSearchPanel::selectedName() const
{
    const QTreeWidgetItem* item = ListViewGNIS->currentItem();
    // The current item can be unselected, for example after a Ctrl+click on it. The first selected
    // item is used then, and with no selection the name is empty.
    if (!item || !item->isSelected()) {
        const QList<QTreeWidgetItem*> selected = ListViewGNIS->selectedItems();
        item = selected.isEmpty() ? nullptr : selected.front();
    }
    return item ? item->text(2) : QString();
}

void PlaceSearchPanel::showCount(const QString& count, const QString& results)
{
    LabelSearchCnt->setText(count);
    LabelResults->setText(results);
    // Paints at once instead of waiting for the event loop, so the text shows even if the caller
    // keeps this thread occupied next.
    LabelResults->repaint();
}

void PlaceSearchPanel::showRefine(bool shown)
{
    LabelRefine->setVisible(shown);
}

void PlaceSearchPanel::showFilterLabels(const QString* states, const QString* types, const QString* names,
                                        const QString* box)
{
    const std::pair<const QString*, QLabel*> labels[]
        = {{states, LabelStatecnt}, {types, LabelType}, {names, LabelName}, {box, LabelGNISLatLon}};
    // A null pointer leaves its label as it is, so a caller can change one filter text alone; an
    // empty string that is not null clears the label.
    for (const auto& [text, target] : labels)
        if (text)
            target->setText(*text);
}

void PlaceSearchPanel::showResultPanel()
{
    // The GPS panel goes first so that the two are not shown together; hideGps may be empty.
    if (m_parts.hideGps)
        m_parts.hideGps();
    m_parts.panel->setFixedHeight(kPanelHeight);
    m_parts.panel->show();
}

void PlaceSearchPanel::enableSearch(bool enabled)
{
    CmdSearchGNIS->setEnabled(enabled);
}

void PlaceSearchPanel::enableRowButtons(bool selectAll, bool clear, bool add)
{
    CmdAllGNIS->setEnabled(selectAll);
    CmdClearGNIS->setEnabled(clear);
    CmdAddGNIS->setEnabled(add);
}

void PlaceSearchPanel::enableVisibleFeatures(bool enabled)
{
    if (m_parts.visibleFeatures)
        m_parts.visibleFeatures->setEnabled(enabled);
}

// The search waits off the window's thread: the window answers meanwhile (a busy cursor,
// not an hourglass), and the panel holds its own input until the answer is in, the buttons
// that would start another search too (the control refuses a search within a search).
void PlaceSearchPanel::setBusy(bool busy)
{
    // Calls do not nest: one setBusy(false) ends the busy state however many calls began it.
    if (busy)
        m_parts.busyWindow->setCursor(Qt::BusyCursor);
    else
        m_parts.busyWindow->unsetCursor();
    // Disabling the panel disables its children without losing their own state, so a button turned
    // off by enableRowButtons() stays off when the panel is enabled again.
    m_parts.panel->setEnabled(!busy);
    if (m_parts.searchFrame)
        m_parts.searchFrame->setEnabled(!busy);
}

} // namespace trailbook
