#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace platform::media {
class MediaError;
}

namespace media {

/// Where a media window's error messages go: the window shows each in a message box, a
/// test collects them.
using ErrorReport = std::function<void(const QString& text)>;

/// How a refusal is worded: by default the control's own description.
using ErrorWording = std::function<QString(const platform::media::MediaError& error)>;

/// The message box every media window shows a control's error in: OK only, the program's
/// title as caption, owned by `parent`.
ErrorReport MessageBoxReport(QWidget* parent);

/// Runs one control call; the worded error (by `wording`, the error's description when
/// empty) when it raised a MediaError, unset when it ran to its end.
std::optional<QString> Refusal(const std::function<void()>& call, const ErrorWording& wording = {});

/// Runs one control call whose refusal the user hears about: a MediaError it raises goes
/// to `report`, worded by `wording` (the error's description when empty). Returns whether
/// the call ran to its end.
bool ReportErrors(const ErrorReport& report, const std::function<void()>& call, const ErrorWording& wording = {});

} // namespace media
