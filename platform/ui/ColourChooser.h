#pragma once

#include <QColor>
#include <QStringList>
#include <deque>

#include "platform/Seam.h"

class QWidget;

namespace platform {

/// Every colour chooser of the suite goes through here, so that tests can answer it. The
/// process shows the real dialog; a test installs ScriptedColourChooser.
class ColourChooser
{
public:
    virtual ~ColourChooser() = default;
    /// The colour chosen, starting from current; an invalid colour on Cancel.
    virtual QColor chooseColour(QWidget* parent, const QColor& current) = 0;
};

/// The process-wide colour chooser: the real one unless a test installed another.
ColourChooser& colourChooser();

/// Installs a colour chooser for the process (nullptr restores the real one); the caller
/// keeps ownership and keeps it alive while installed.
void installColourChooser(ColourChooser* replacement);

/// A colour chooser for tests: records the colour each request started from ("#rrggbb")
/// and answers from `answers` in order (an empty script answers Cancel). Installs itself
/// for its lifetime.
class ScriptedColourChooser : public InstalledWhileAlive<ColourChooser>
{
public:
    QColor chooseColour(QWidget* parent, const QColor& current) override;

    QStringList requests;
    std::deque<QColor> answers;
};

} // namespace platform
