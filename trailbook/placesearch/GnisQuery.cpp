/*
 * Turns the search filters held in the shared state into one SQL condition. Each part is written
 * back to the state and then joined with AND, an area taking the place of the states. The filters
 * must therefore be stored before BuildGnisQuery runs.
 */
#include "trailbook/placesearch/GnisQuery.h"

#include <QStringList>

#include "markers/MarkerNumbers.h"
#include "trailbook/placesearch/FilterTables.h"
#include "trailbook/state/TrailbookState.h"

namespace trailbook::placesearch {

namespace {

QString quoted(QString text)
{
    // Doubling embedded quotes keeps the literal in one piece: O'Neil becomes 'O''Neil'.
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// " OR "-joined equalities of the chosen, or " AND "-joined exclusions of the rest.
template <typename Table, typename Key>
QString listClause(const QString& field, const QStringList& chosen, const Table& table, Key key, int threshold)
{
    // The threshold picks the shorter list. With 51 states and 27, three chosen give three
    // equalities, while 48 chosen give three exclusions.
    const int n = int(chosen.size());
    const int all = int(table.size());
    if (n == all)
        return field + QStringLiteral(" like '%'");
    QStringList parts;
    if (n == 1)
        return field + QStringLiteral(" like ") + quoted(chosen.front());
    if (n <= threshold) {
        for (const QString& c : chosen)
            parts << field + QStringLiteral(" = ") + quoted(c);
        return parts.join(QStringLiteral(" OR "));
    }
    for (const auto& entry : table)
        if (!chosen.contains(key(entry)))
            parts << field + QStringLiteral(" not like ") + quoted(key(entry));
    return parts.join(QStringLiteral(" AND "));
}

} // namespace

QString ClauseNumber(double value)
{
    return QString::fromLatin1(markers::numbers::FileDouble(value));
}

void BuildStateClause(TrailbookState& s)
{
    // The parentheses keep an OR list together; without them the AND parts appended later would
    // bind to its last state alone.
    s.gsStatePart
        = QLatin1Char('(')
        + listClause(
              QStringLiteral("fstate"), s.gsStateFilter, States(), [](const StateEntry& e) { return e.code; }, 27)
        + QLatin1Char(')');
}

void BuildTypeClause(TrailbookState& s)
{
    QString types;
    // One class is an equality, unless it is the wildcard every class starts with.
    if (s.gsTypeFilter.size() == 1 && s.gsTypeFilter.front() != QLatin1String("%"))
        types = QStringLiteral("ftype = ") + quoted(s.gsTypeFilter.front());
    else
        types = listClause(
            QStringLiteral("ftype"), s.gsTypeFilter, FeatureTypes(),
            [](const FeatureTypeEntry& e) { return e.caption; }, 32);
    // The parenthesis opened here is closed by BuildGnisQuery, so this part is not balanced by
    // itself.
    s.gsTypePart = QStringLiteral(" AND (") + types;
}

void BuildNameClause(TrailbookState& s)
{
    s.gsNamePart = QStringLiteral(" AND (fname like ") + quoted(s.gsNamePattern) + QLatin1Char(')');
}

// One state, every type and a name pattern give (fstate like 'UT') AND (ftype like '%') AND (fname
// like 'Bear%').
void BuildGnisQuery(TrailbookState& s)
{
    if (s.gsBoxPart.isEmpty()) {
        BuildStateClause(s);
        s.gsWhereClause = s.gsStatePart;
    } else {
        s.gsWhereClause = s.gsBoxPart;
    }
    BuildTypeClause(s);
    s.gsWhereClause += s.gsTypePart + QLatin1Char(')');
    BuildNameClause(s);
    s.gsWhereClause += s.gsNamePart;
}

} // namespace trailbook::placesearch
