/*
 * Splits a "|" filter into description and pattern pairs and rewrites them for Qt.
 */
#include "media/common/NameFilters.h"

namespace media {

QStringList NameFilters(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // With "A|*.a|B" the loop stops after the first pair, so the lone "B" yields no filter.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(QLatin1Char(';')))
            if (!p.trimmed().isEmpty())
                patterns << p.trimmed();
        filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns.join(QLatin1Char(' ')));
    }
    return filters;
}

QString DialogFilter(const QString& filter)
{
    return NameFilters(filter).join(QStringLiteral(";;"));
}

} // namespace media
