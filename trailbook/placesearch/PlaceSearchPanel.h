#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "platform/component/ControlInterface.h"
#include "trailbook/placesearch/PlaceSearchLogic.h"

class QLabel;
class QLayout;
class QPushButton;
class QTreeWidget;
class QWidget;

namespace trailbook {

/// The place-name result panel of the main window: the result list with its buttons, the
/// filter frame and the count labels, and the place-name control whose search fills them.
class PlaceSearchPanel : public QObject, public PlaceSearchView
{
    Q_OBJECT

public:
    struct Parts
    {
        QWidget* panel;      ///< the result panel, filled here
        QWidget* busyWindow; ///< shows the busy cursor while a search runs
        QPushButton* visibleFeatures;
        std::function<void()> hideGps;  ///< the GPS panel hides and its frame waits
        QWidget* searchFrame = nullptr; ///< the buttons that start a search, held while one runs
    };
    PlaceSearchPanel(Parts parts, MarkerCommands& markers, platform::component::ControlPtr placefind,
                     PlaceFilterDialogs& dialogs, PlaceSearchLogic::OpenViewCorners corners);
    ~PlaceSearchPanel() override;

    PlaceSearchLogic& logic() { return *m_logic; }
    QTreeWidget* resultList() const { return ListViewGNIS; }

    // PlaceSearchView
    void clearRows() override;
    void addRow(const PlaceRow& row) override;
    int rowCount() const override;
    QList<int> selectedRecords() const override;
    QString selectedName() const override;
    void showCount(const QString& count, const QString& results) override;
    void showRefine(bool shown) override;
    void showFilterLabels(const QString* states, const QString* types, const QString* names,
                          const QString* box) override;
    void showResultPanel() override;
    void enableSearch(bool enabled) override;
    void enableRowButtons(bool selectAll, bool clear, bool add) override;
    void enableVisibleFeatures(bool enabled) override;
    void setBusy(bool busy) override;

private:
    QWidget* buildFilters();
    QLayout* buildSearchRow();
    QLayout* buildRowButtons();
    void fitColumns();
    QPushButton* button(QWidget* parent, const QString& caption, const QString& name, std::function<void()> action);
    void sortByColumn(int column);

    Parts m_parts;
    std::unique_ptr<ControlDispatch> GnisControl1;
    std::unique_ptr<PlaceSearchLogic> m_logic;
    ColumnSort m_sort;
    QTreeWidget* ListViewGNIS = nullptr;
    QPushButton *CmdSearchGNIS = nullptr, *CmdClearGNIS = nullptr, *CmdAllGNIS = nullptr, *CmdAddGNIS = nullptr;
    QLabel *LabelGNISLatLon = nullptr, *LabelName = nullptr, *LabelType = nullptr, *LabelStatecnt = nullptr;
    QLabel *LabelRefine = nullptr, *LabelSearchCnt = nullptr, *LabelResults = nullptr;
};

} // namespace trailbook
