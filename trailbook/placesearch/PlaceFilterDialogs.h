#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <memory>
#include <optional>

class QWidget;

namespace trailbook {

class PlaceSearchLogic;

/// The four filter dialogs of the place-name search, each modal; their OK runs the
/// logic's handler and stays open while it refuses. The program shows the real dialogs
/// (FormStates, FormFeatureType and FormFeatureName keep their ticks and text between
/// showings until a Cancel); tests install ScriptedPlaceFilterDialogs.
class PlaceFilterDialogs
{
public:
    virtual ~PlaceFilterDialogs() = default;
    /// True after an accepted OK, false after Cancel.
    virtual bool states(QWidget* owner, PlaceSearchLogic& logic) = 0;
    virtual bool featureTypes(QWidget* owner, PlaceSearchLogic& logic) = 0;
    /// The text searched for after OK, nothing after Cancel.
    virtual std::optional<QString> featureName(QWidget* owner, PlaceSearchLogic& logic) = 0;
    /// FormLatLonSearch, without an owner.
    virtual void latLon(PlaceSearchLogic& logic) = 0;
};

/// The real dialogs.
class WidgetPlaceFilterDialogs : public PlaceFilterDialogs
{
public:
    WidgetPlaceFilterDialogs();
    ~WidgetPlaceFilterDialogs() override;
    bool states(QWidget* owner, PlaceSearchLogic& logic) override;
    bool featureTypes(QWidget* owner, PlaceSearchLogic& logic) override;
    std::optional<QString> featureName(QWidget* owner, PlaceSearchLogic& logic) override;
    void latLon(PlaceSearchLogic& logic) override;

private:
    struct Kept;
    std::unique_ptr<Kept> m_kept;
};

/// Answers from scripts: each entry is one press of OK with those values (the ticked
/// codes or captions, the text, the four coordinates), nothing for Cancel; an exhausted
/// script cancels. A refused OK takes the next entry, as a user tries again.
class ScriptedPlaceFilterDialogs : public PlaceFilterDialogs
{
public:
    bool states(QWidget* owner, PlaceSearchLogic& logic) override;
    bool featureTypes(QWidget* owner, PlaceSearchLogic& logic) override;
    std::optional<QString> featureName(QWidget* owner, PlaceSearchLogic& logic) override;
    void latLon(PlaceSearchLogic& logic) override;

    std::deque<std::optional<QStringList>> stateAnswers;
    std::deque<std::optional<QStringList>> typeAnswers;
    std::deque<std::optional<QString>> nameAnswers;
    std::deque<std::optional<QStringList>> latLonAnswers;
    QStringList shown; ///< captions of the dialogs, in order
};

} // namespace trailbook
