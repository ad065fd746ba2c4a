#pragma once

#include <QString>

namespace printing {

/// A run-time error of a print job: it ends the job through the error report, which shows
/// the number, the description and the source as they are kept here.
struct PrintError
{
    int number = 0;
    QString description;
    QString source = QStringLiteral("LumoraExplorer");
};

/// The errors the layout and the job raise themselves.
PrintError OverflowError();                    ///< 6: a value left the 16-bit range
PrintError DivisionByZeroError();              ///< 11: a zero cell width, height or row pitch
PrintError FileNotFoundError();                ///< 53: a photo in the list is not there
PrintError ImageLoadError(const QString& why); ///< 20007: a photo that does not decode
PrintError PrinterError(const QString& why);   ///< 482: the printer or PDF file would not open

} // namespace printing
