#pragma once

#include <QString>

class QWidget;

namespace printing {

struct PrintError;

/// The title of every box the engine shows.
QString StatusTitle();

/// The lines of the error report that ends a job, joined by CR LF; a line after them when
/// given (what became of the job's PDF file).
QString ErrorReportText(const PrintError& error, const QString& supportAddress, const QString& after = {});

/// The support address the report names: the "SupportAddress" setting of the "Print"
/// section, or the suite's own page when unset.
QString SupportAddress();

/// Shows the report through the suite's message boxes, with the line after it when given.
void ShowErrorReport(const PrintError& error, QWidget* parent = nullptr, const QString& after = {});

} // namespace printing
