#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "trailbook/mapwindows/MapWindow.h"

class QWidget;

namespace trailbook {

class ControlDispatch;
class MarkerCommands;
class PlaceFilterDialogs;

/// One result row: the five columns and the number of its record.
struct PlaceRow
{
    QString state, type, name, latitude, longitude;
    int record = 0;
};

/// The parts of the main window the place-name search writes to.
class PlaceSearchView
{
public:
    virtual ~PlaceSearchView() = default;
    virtual void clearRows() = 0;
    virtual void addRow(const PlaceRow& row) = 0;
    virtual int rowCount() const = 0;
    /// Record numbers of the selected rows in row order; the Name column of the selected
    /// item ("NONE FOUND" for the empty answer's row).
    virtual QList<int> selectedRecords() const = 0;
    virtual QString selectedName() const = 0;
    virtual void showCount(const QString& count, const QString& results) = 0;
    virtual void showRefine(bool shown) = 0;
    virtual void showFilterLabels(const QString* states, const QString* types, const QString* names, const QString* box)
        = 0;
    /// The result panel shown, the GPS panel hidden.
    virtual void showResultPanel() = 0;
    virtual void enableSearch(bool enabled) = 0;
    virtual void enableRowButtons(bool selectAll, bool clear, bool add) = 0;
    virtual void enableVisibleFeatures(bool enabled) = 0;
    virtual void setBusy(bool busy) = 0;
};

/// The place-name panel's commands, the filter dialogs' OK handlers and the control's
/// search event: filters into the WHERE clause, the search into rows, rows into markers.
class PlaceSearchLogic
{
public:
    /// The open map views' corners, for "Visible Features".
    using OpenViewCorners = std::function<std::vector<MapCorners>()>;

    PlaceSearchLogic(MarkerCommands& markers, ControlDispatch& gnis, PlaceSearchView& view, PlaceFilterDialogs& dialogs,
                     OpenViewCorners corners);

    /// "GNIS" showed the frame: the notice when no map view is open, once per run.
    void frameShown();
    void CmdGNISAdvanced_Click();
    void CmdSearchGNIS_Click();
    void SearchComplete(int found);
    void CmdTextsrch_Click();
    void CmdGNISVisible_Click();
    void CmdState_Click();
    void CmdType_Click();
    void CmdName_Click();
    void CmdLatLon_Click();
    void CmdAddGNIS_Click();

    // The filter dialogs' OKs; false when the dialog must stay open.
    bool statesOk(const QStringList& codes, QWidget* dialog);
    bool typesOk(const QStringList& captions, QWidget* dialog);
    void nameOk(const QString& text);
    bool latLonOk(const QStringList& texts, QWidget* dialog, int* badField = nullptr);

private:
    void resetResults();
    void enableRowButtons();

    MarkerCommands& m_markers;
    ControlDispatch& GnisControl1;
    PlaceSearchView& m_view;
    PlaceFilterDialogs& m_dialogs;
    OpenViewCorners m_corners;
    bool m_noticeShown = false;
};

/// The sort of the result list after a click on a column header: descending when the
/// same column was sorted ascending last, ascending otherwise.
struct ColumnSort
{
    QString lastCaption;
    bool descending = false;
    void click(const QString& caption)
    {
        descending = caption == lastCaption && !descending;
        lastCaption = caption;
    }
};

} // namespace trailbook
