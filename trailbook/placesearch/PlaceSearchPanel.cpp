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

namespace trailbook {

namespace {

constexpr int kPanelHeight = 2440 / 15;
constexpr int kRecordRole = Qt::UserRole;

QLabel* label(QWidget* parent, const QString& text, const QString& name)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

} // namespace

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
    connect(ListViewGNIS, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (CmdAllGNIS->isEnabled())
            CmdAddGNIS->setEnabled(!selectedRecords().isEmpty());
    });
    auto* layout = new QHBoxLayout(m_parts.panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildFilters());
    layout->addWidget(ListViewGNIS, 1);
    layout->addWidget(buildButtons());
    GnisControl1->onEvent(QStringLiteral("SearchComplete"),
                          [this](const QVariantList& a) { m_logic->SearchComplete(a.value(0).toInt()); });
}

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
    return FrameFilters;
}

QWidget* PlaceSearchPanel::buildButtons()
{
    auto* column = new QWidget(m_parts.panel);
    auto* layout = new QVBoxLayout(column);
    CmdSearchGNIS = button(column, QStringLiteral("Search Geographic Names Information System (GNIS)"),
                           QStringLiteral("CmdSearchGNIS"), [this] { m_logic->CmdSearchGNIS_Click(); });
    CmdClearGNIS = button(column, QStringLiteral("Clear Selection"), QStringLiteral("CmdClearGNIS"), [this] {
        ListViewGNIS->clearSelection();
        ListViewGNIS->setCurrentItem(nullptr, 0, QItemSelectionModel::NoUpdate);
    });
    CmdAllGNIS = button(column, QStringLiteral("Select All"), QStringLiteral("CmdAllGNIS"),
                        [this] { ListViewGNIS->selectAll(); });
    CmdAddGNIS = button(column, QStringLiteral("Add to Marker List"), QStringLiteral("CmdAddGNIS"),
                        [this] { m_logic->CmdAddGNIS_Click(); });
    QPushButton* close
        = button(column, QStringLiteral("Close"), QStringLiteral("CmdCloseGNIS"), [this] { m_parts.panel->hide(); });
    LabelRefine = label(column, QStringLiteral("Please refine your search"), QStringLiteral("LabelRefine"));
    LabelRefine->hide();
    LabelSearchCnt = label(column, QString(), QStringLiteral("LabelSearchCnt"));
    LabelResults = label(column, QStringLiteral("locations found."), QStringLiteral("LabelResults"));
    for (QWidget* w : std::initializer_list<QWidget*>{CmdSearchGNIS, CmdClearGNIS, CmdAllGNIS, CmdAddGNIS, close,
                                                      LabelRefine, LabelSearchCnt, LabelResults})
        layout->addWidget(w);
    layout->addStretch();
    return column;
}

void PlaceSearchPanel::sortByColumn(int column)
{
    ListViewGNIS->clearSelection();
    ListViewGNIS->setCurrentItem(nullptr, 0, QItemSelectionModel::NoUpdate);
    m_sort.click(ListViewGNIS->headerItem()->text(column));
    ListViewGNIS->sortItems(column, m_sort.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    if (ListViewGNIS->topLevelItemCount() > 0)
        ListViewGNIS->setCurrentItem(ListViewGNIS->topLevelItem(0));
}

void PlaceSearchPanel::clearRows()
{
    ListViewGNIS->clear();
}

void PlaceSearchPanel::addRow(const PlaceRow& row)
{
    auto* item = new QTreeWidgetItem(ListViewGNIS, {row.state, row.type, row.name, row.latitude, row.longitude});
    item->setData(0, kRecordRole, row.record);
}

int PlaceSearchPanel::rowCount() const
{
    return ListViewGNIS->topLevelItemCount();
}

QList<int> PlaceSearchPanel::selectedRecords() const
{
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
    for (const auto& [text, target] : labels)
        if (text)
            target->setText(*text);
}

void PlaceSearchPanel::showResultPanel()
{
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

void PlaceSearchPanel::setBusy(bool busy)
{
    if (busy)
        m_parts.busyWindow->setCursor(Qt::WaitCursor);
    else
        m_parts.busyWindow->unsetCursor();
}

} // namespace trailbook
