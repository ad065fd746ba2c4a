/*
 * Implements the TrailbookDialogs interface with windows on screen, so code written against that
 * interface runs the same with these or with scripted answers.
 */
#pragma once

#include "trailbook/dialogs/TrailbookDialogs.h"

namespace trailbook {

/// The real dialog windows, each shown modally.
class WidgetDialogs : public TrailbookDialogs
{
public:
    void markerForm(QWidget* parent, const QString& caption, MarkerFormLogic& logic) override;
    int dupNames(QWidget* parent, int count) override;
    std::optional<QString> multiMarkers(QWidget* parent, const QStringList& names) override;
    std::optional<TypedCentre> centerMap(QWidget* parent) override;
    void options(QWidget* parent, OptionsLogic& logic) override;
};

} // namespace trailbook
