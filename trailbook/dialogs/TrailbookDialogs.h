#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

class QWidget;

namespace trailbook {

class MarkerFormLogic;
class OptionsLogic;
struct MarkerFields;

/// A map centre typed into the Center Map dialog, as typed (already checked).
struct TypedCentre
{
    QString latitude;
    QString longitude;
};

/// Every modal dialog of Trailbook. The program shows the real windows; tests install
/// ScriptedDialogs, which answers from a script and runs the same logic.
class TrailbookDialogs
{
public:
    virtual ~TrailbookDialogs() = default;

    /// FormMarker, modal, filled and answered by the logic; returns when it closed.
    virtual void markerForm(QWidget* parent, const QString& caption, MarkerFormLogic& logic) = 0;
    /// FormDupNames for count clashes: 1 overwrite, 2 edit, 3 Cancel, 0 closed otherwise.
    virtual int dupNames(QWidget* parent, int count) = 0;
    /// FormMultiMarkers over the names: the name picked, "" for New Marker, nothing for Cancel.
    virtual std::optional<QString> multiMarkers(QWidget* parent, const QStringList& names) = 0;
    /// FormCenterMap: the centre typed, nothing for Cancel or the close box.
    virtual std::optional<TypedCentre> centerMap(QWidget* parent) = 0;
    /// frmOptions, modal, driven by the logic.
    virtual void options(QWidget* parent, OptionsLogic& logic) = 0;
};

/// Dialogs for tests: each answer comes from the front of its queue (an empty queue
/// answers as Cancel does), and every dialog shown is recorded by its caption.
class ScriptedDialogs : public TrailbookDialogs
{
public:
    /// One press of a FormMarker button after editing the fields: true for OK, false for Cancel.
    using MarkerStep = std::function<bool(MarkerFields&)>;
    /// What a test does in the options dialog; it ends with the logic's OK or Cancel.
    using OptionsStep = std::function<void(OptionsLogic&)>;

    void markerForm(QWidget* parent, const QString& caption, MarkerFormLogic& logic) override;
    int dupNames(QWidget* parent, int count) override;
    std::optional<QString> multiMarkers(QWidget* parent, const QStringList& names) override;
    std::optional<TypedCentre> centerMap(QWidget* parent) override;
    void options(QWidget* parent, OptionsLogic& logic) override;

    std::deque<MarkerStep> markerSteps;
    std::deque<int> dupAnswers;
    std::deque<std::optional<QString>> multiAnswers;
    std::deque<std::optional<TypedCentre>> centreAnswers;
    std::deque<OptionsStep> optionsSteps;

    QStringList shown;           ///< captions of the dialogs, in order
    QStringList markerFormNames; ///< the name field each time FormMarker was (re)filled
    std::vector<int> dupCounts;  ///< the count each FormDupNames was shown with
};

} // namespace trailbook
