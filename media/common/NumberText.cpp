/*
 * Converts between typed text and numbers, with rounding and range rules fixed in one place, and
 * builds paths in the private data folder.
 */
#include "media/common/NumberText.h"

#include <QDir>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/settings/PrivateFolders.h"

namespace media {

double LeadingNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral(R"(^\s*([+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?))"));
    const QRegularExpressionMatch match = number.match(text);
    // Reads only the start: "12.5 sec" gives 12.5, and "abc" gives 0.
    return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

long long RoundHalfEven(double value)
{
    constexpr double kLimit = 9.0e18;                                                  // inside long long
    // Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
    return static_cast<long long>(std::nearbyint(std::clamp(value, -kLimit, kLimit))); // half to even by default
}

std::optional<int> ToInt16(const QString& text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    const long long whole = RoundHalfEven(value);
    // The range is tested after rounding: 32767.4 passes as 32767, while 32767.5 becomes 32768 and
    // is refused.
    if (whole < -32768 || whole > 32767)
        return std::nullopt;
    return int(whole);
}

qint32 ClampToInt32(long long value)
{
    return qint32(std::clamp<long long>(value, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

QString LocaleNumber(double value)
{
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Fifteen significant digits hide binary noise, so 0.1 + 0.2 shows as 0.3.
    return locale.toString(value, 'g', 15);
}

QString CaptureFilePath(const QString& baseName)
{
    return QDir(platform::PrivateDataFolder()).filePath(baseName);
}

} // namespace media
