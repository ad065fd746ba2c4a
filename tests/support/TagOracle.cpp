/*
 * Turns exiftool's JSON for a file into sorted "key=value" lines, and compares two such lists.
 * TagsBesides runs the tool, drops the groups and patterns to be ignored and formats what remains.
 * ChangedTags takes two of its results and reduces the lines that differ to their keys, so both
 * rely on the first equals sign as the separator.
 */
#include "support/TagOracle.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include "support/OutsideTools.h"

namespace testkit {

namespace {

// A tag to leave out: "Tag" in any group, or "Group:Tag".
struct Besides
{
    // Set when the wildcard text holds a colon: the pattern is then matched against "Group:Tag",
    // otherwise against the tag alone.
    bool withGroup;
    QRegularExpression pattern;
};

bool Matches(const QList<Besides>& besides, const QString& group, const QString& tag)
{
    for (const Besides& b : besides)
        if (b.pattern.match(b.withGroup ? group + u':' + tag : tag).hasMatch())
            return true;
    return false;
}

// A value as exiftool gave it: a text as it is, a number or a list in JSON.
QString Text(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    // A JSON document needs an array or object at its top, so the value is wrapped and the
    // brackets cut off again: 5 becomes [5], then 5.
    const QByteArray json = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

QString KeyOf(const QString& line)
{
    return line.left(line.indexOf(u'='));
}

} // namespace

QStringList TagsBesides(const QString& path, const QStringList& besides, bool numeric)
{
    // Family 4 names each copy of a repeated tag apart, so none hides another in the JSON.
    QStringList arguments{QStringLiteral("-j"), QStringLiteral("-a"), QStringLiteral("-G1:4")};
    if (numeric)
        arguments << QStringLiteral("-n");
    const ToolRun run = RunTool(QStringLiteral("exiftool"), arguments << path);
    const QJsonArray files = QJsonDocument::fromJson(run.out).array();
    if (files.isEmpty()) {
        // Marks the test as failed but lets it run on, with an empty list.
        ADD_FAILURE() << "exiftool read no tags from " << path.toStdString() << ": " << run.err.toStdString();
        return {};
    }

    QList<Besides> patterns;
    for (const QString& pattern : besides)
        patterns.append({pattern.contains(u':'), QRegularExpression::fromWildcard(pattern, Qt::CaseSensitive)});
    QStringList tags;
    const QJsonObject all = files.first().toObject();
    for (auto it = all.begin(); it != all.end(); ++it) {
        const QStringList parts = it.key().split(u':');
        const QString& group = parts.first();
        // A key without a colon, such as SourceFile, is no tag. First and last parts are used, so
        // a copy number between them plays no role in matching: "IFD0:Copy1:Make" is tested as
        // "IFD0:Make".
        if (parts.size() < 2 || group == QLatin1String("System") || group == QLatin1String("ExifTool")
            || Matches(patterns, group, parts.last()))
            continue;
        tags << it.key() + u'=' + Text(it.value());
    }
    tags.sort();
    return tags;
}

QStringList ChangedTags(const QStringList& before, const QStringList& after)
{
    const QSet<QString> kept(before.begin(), before.end());
    const QSet<QString> found(after.begin(), after.end());
    QStringList changed;
    for (const QString& line : kept - found)
        changed << KeyOf(line);
    for (const QString& line : found - kept)
        changed << KeyOf(line);
    // A changed value leaves a line in both differences: "IFD0:Make=A" before and "IFD0:Make=B"
    // after give the key twice.
    changed.removeDuplicates();
    // Sets have no fixed order; sorting makes the result repeatable.
    changed.sort();
    return changed;
}

} // namespace testkit
