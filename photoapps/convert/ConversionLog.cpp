/*
 * Stores each line before announcing it, so connected slots find it in text().
 */
#include "photoapps/convert/ConversionLog.h"

namespace photoapps::convert {

void ConversionLog::addLine(const QString& line)
{
    m_text += line + QStringLiteral("\n\r");
    emit lineAdded(line);
}

} // namespace photoapps::convert
