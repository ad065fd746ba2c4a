/*
 * Applies a list of keyword edits to photo files. AddEdit cleans and collects the pairs,
 * WriteKeywordsInto walks the photos and sorts each into processed, skipped or failed, and
 * WritePhotoKeywords does the read, edit, write and read-back for one file. A failed photo does
 * not stop the loop.
 */
#include "photoapps/metapanel/PhotoKeywordWrite.h"

#include <QFileInfo>

#include "files/FileTypes.h"
#include "metadata/keywords/KeywordText.h"
#include "metadata/keywords/KeywordTextFile.h"

namespace photoapps::metapanel {

namespace {

QString oneLine(QString text)
{
    // Each character is replaced by itself, so a CR LF pair becomes two blanks.
    for (const QChar c : {QChar(u'\r'), QChar(u'\n'), QChar(u'\0')})
        text.replace(c, QLatin1Char(' '));
    return text;
}

} // namespace

void AddEdit(EditList& edits, const QString& keyword, const QString& value)
{
    if (!value.isEmpty())
        edits.emplace_back(oneLine(keyword), oneLine(value));
}

bool WritePhotoKeywords(const QString& path, const EditList& edits, QString* error)
{
    // size() is also 0 for a file that does not exist, so a missing path ends here with the same
    // reason.
    if (QFileInfo(path).size() == 0) {
        if (error)
            *error = QStringLiteral("the file is empty");
        return false;
    }
    QString text = metadata::ReadKeywordText(path);
    // Each edit works on the result of the one before, so the order of the list counts.
    for (const auto& [keyword, value] : edits)
        text = metadata::SetKeywordValue(keyword, value, text);
    if (!metadata::WriteKeywordText(path, text, error))
        return false;
    QString written = metadata::ReadKeywordText(path), expected = text;
    // Both sides are normalized first, so differences that NormalizeKeywordText evens out do not
    // count as a failure.
    if (metadata::NormalizeKeywordText(written) != metadata::NormalizeKeywordText(expected)) {
        if (error)
            *error = QStringLiteral("the description did not read back as written");
        return false;
    }
    return true;
}

BatchReport WriteKeywordsInto(const QStringList& photos, const EditList& edits,
                              const std::function<void(int)>& progress)
{
    BatchReport report;
    for (int i = 0; i < photos.size(); ++i) {
        if (progress)
            progress(i + 1);
        const QString& path = photos[i];
        if (!files::IsTaggableImage(path)) {
            report.skipped << path;
            continue;
        }
        QString error;
        if (WritePhotoKeywords(path, edits, &error)) {
            ++report.processed;
            continue;
        }
        // A path and its reason are appended together, which keeps both lists aligned by index.
        report.failed << path;
        report.reasons << error;
    }
    return report;
}

} // namespace photoapps::metapanel
