#pragma once

class QString;
class QTextStream;

namespace bench {

/// The --browser mode: double-clicks on a listed photo's cell in the real main window, times
/// each to the viewer's first painted picture and sets it against libjpeg-turbo's decode at
/// the DCT scale the view needs, at the viewer's own first size and in a 1200 x 900 window.
/// The process's settings and caches must be private to it (XDG_CONFIG_HOME and
/// XDG_CACHE_HOME set before the application); the photos are made in folder, whose
/// parents should change seldom. 0 when every series painted its picture.
int RunBrowserDoubleClicks(QTextStream& out, int rounds, const QString& folder);

} // namespace bench
