/*
 * Builds the fixed number and description pairs for a failed print job; where a reason can be
 * passed in, an empty one falls back to a general text.
 */
#include "printing/layout/PrintError.h"

namespace printing {

PrintError OverflowError()
{
    return {6, QStringLiteral("Overflow")};
}

PrintError DivisionByZeroError()
{
    return {11, QStringLiteral("Division by zero")};
}

PrintError FileNotFoundError()
{
    return {53, QStringLiteral("File not found")};
}

PrintError ImageLoadError(const QString& why)
{
    return {20007, why.isEmpty() ? QStringLiteral("Invalid file format") : why};
}

PrintError PrinterError(const QString& why)
{
    return {482, why.isEmpty() ? QStringLiteral("Printer error") : QStringLiteral("Printer error: ") + why};
}

} // namespace printing
