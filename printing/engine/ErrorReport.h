#pragma once

#include <QString>

class QWidget;

namespace printing {

struct PrintError;

/// The title of every box the engine shows.
QString StatusTitle();

/// The lines of the error report that ends a job, joined by CR LF.
QString ErrorReportText(const PrintError& error, const QString& supportAddress);

/// The support address the report names: the "SupportAddress" setting of the "Print"
/// section, or the suite's own page when unset.
QString SupportAddress();

/// Shows the report through the suite's message boxes.
void ShowErrorReport(const PrintError& error, QWidget* parent = nullptr);

} // namespace printing
