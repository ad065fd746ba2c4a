/*
 * Converts a photo set: start checks and stores the run's choices, then run wraps the work in the
 * steps that RunBatch calls. A loaded photo passes through convert, which settles the depth,
 * applies the chosen function, adjusts the metadata and hands the result to SaveOutput. start has
 * to succeed before run, since convert takes the format and quality from it. The per-photo choices
 * are asked for when a load is queued and again when the photo is processed, so convert has to
 * cope with the two answers differing.
 */
#include "photoapps/convert/ConversionJob.h"

#include <QRegularExpression>
#include <cmath>

#include "files/FileTypes.h"
#include "metadata/keywords/KeywordTextFile.h"
#include "metadata/text/LeadingNumber.h"
#include "photoapps/convert/ConversionLog.h"
#include "photoapps/convert/OutputName.h"
#include "photoapps/convert/OutputSave.h"
#include "platform/imaging/FormatCodes.h"
#include "platform/imaging/operations/Operations.h"

namespace photoapps::convert {

namespace {

// PNG output takes this in place of the typed quality, which must still parse for start to
// succeed.
constexpr int kPngQuality = 2;

int bitsFor(DepthRule rule, int own)
{
    switch (rule) {
    case DepthRule::Eight:
    case DepthRule::EightGrey:
        return 8;
    case DepthRule::TwentyFour:
        return 24;
    case DepthRule::One:
        return 1;
    case DepthRule::Own:
        break;
    }
    return own;
}

QString withCrLf(QString text)
{
    // Existing CR LF pairs become LF first; otherwise the next step would turn them into CR CR LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

} // namespace

std::optional<int> QualityFromText(const QString& text)
{
    // Tells a missing number from a real 0: "75%" and "-.5" pass, while "" and "high" are refused.
    static const QRegularExpression startsWithNumber(QStringLiteral(R"(^\s*[+-]?(\d|\.\d))"));
    if (!startsWithNumber.match(text).hasMatch())
        return std::nullopt;
    const double value = std::nearbyint(metadata::LeadingNumber(text));
    // Negated so that NaN, which fails both comparisons, is refused too. The test follows the
    // rounding, so 32767.4 passes as 32767.
    if (!(value >= -32768.0 && value <= 32767.0))
        return std::nullopt;
    return int(value);
}

ConversionJob::ConversionJob(ConversionLog& log)
    : m_log(log)
{
}

bool ConversionJob::start(const RunChoices& choices, QString* error)
{
    const auto quality = QualityFromText(choices.quality);
    if (!quality) {
        if (error)
            *error = QStringLiteral("The compression quality must be a whole number.");
        return false;
    }
    // Nothing is stored until the quality has parsed, so a failed start leaves the earlier choices
    // in place.
    m_choices = choices;
    m_format = ResolveOutputFormat(choices.outputType, choices.subFormat);
    m_quality = *quality;
    return true;
}

bool ConversionJob::convert(const QString& path, platform::imaging::Image& image, const PhotoChoices& choices,
                            QString* error, WrittenOutputs* written) const
{
    // The photo was decoded smaller for the choices read when its load was queued; choices
    // changed since then that need more of it read it again, as small as they allow.
    if (image.fileSize().isValid() && image.pixels().size() != image.fileSize()) {
        // Invalid means the whole picture, which a reduced decode cannot satisfy. With a 6000 x
        // 4000 photo decoded at 1500 x 1000, a resize to 1400 wide keeps these pixels, but one to
        // 2000 wide, aspect kept, needs 2000 x 1333 and loads the photo again.
        const QSize needed = LeastPixelsFor(choices.function, image.fileSize());
        const auto neededNow = [&choices](QSize photo) { return LeastPixelsFor(choices.function, photo); };
        if ((!needed.isValid() || image.width() < needed.width() || image.height() < needed.height())
            && !LoadBatchPhoto(path, image, error, neededNow))
            return false;
    }
    const DepthRule rule = DepthRuleForExtension(m_format.extension);
    // Read before the function runs, so DepthRule::Own requests the depth the photo was loaded
    // with.
    const int bits = bitsFor(rule, image.bitsPerPixel());
    if (rule == DepthRule::EightGrey)
        image.setPixels(platform::imaging::operations::Grayscale(image.pixels()), 8);
    const int quality = m_format.formatCode == platform::imaging::format::Png ? kPngQuality : m_quality;
    if (!ApplyImageFunction(image, choices.function, error))
        return false;
    // The image holds the metadata of its own file only (loading replaces it all), so a
    // photo never carries another photo's text; photos that are not taggable carry none.
    if (!files::IsTaggableImage(path))
        image.clearComments();
    else if (choices.addComment)
        metadata::SetKeywordText(image,
                                 metadata::ReadKeywordText(path) + QStringLiteral("\r\n") + withCrLf(choices.comment));

    SaveRequest request;
    request.formatCode = m_format.formatCode;
    request.bitsPerPixel = bits;
    request.quality = quality;
    request.replaceExisting = m_choices.overwrite;
    request.written = written;
    if (choices.stamp) {
        // Parsed like the quality, so "159.6" gives 160. This comes before SaveOutput, so a bad
        // stamp size fails the photo with nothing written.
        const auto w = QualityFromText(choices.stampWidth), h = QualityFromText(choices.stampHeight);
        if (!w || !h) {
            if (error)
                *error = QStringLiteral("the stamp size is not a number");
            return false;
        }
        request.stamp = true;
        request.stampWidth = *w;
        request.stampHeight = *h;
        request.stampBits = choices.stampEightBit ? 8 : 24;
    }
    const QString output = OutputPath(m_choices.outputFolder, choices.prefix, path, choices.suffix, m_format.extension);
    if (!SaveOutput(image, output, request, error))
        return false;
    // On success error carries the output path instead of a reason; run needs it for its "writing:
    // " line.
    if (error)
        *error = output;
    return true;
}

void ConversionJob::log(const QString& line, const Hooks& hooks) const
{
    if (hooks.logLine)
        hooks.logLine(line);
    else
        m_log.addLine(line);
}

BatchReport ConversionJob::run(const QStringList& paths, const Hooks& hooks, bool overlap)
{
    BatchSteps steps;
    steps.skip = [](const QString& path) { return files::IsImageListFile(path); };
    steps.started = [&](int index, const QString& path) {
        if (hooks.progress)
            hooks.progress(index);
        log(QStringLiteral("reading: ") + path, hooks);
    };
    // Lives for one run, so a later run may write the same outputs again.
    WrittenOutputs outputs;
    steps.process = [&](const QString& path, platform::imaging::Image& image, QString* error) {
        const PhotoChoices choices = hooks.photoChoices ? hooks.photoChoices() : PhotoChoices();
        QString written;
        if (!convert(path, image, choices, &written, &outputs)) {
            *error = written;
            return false;
        }
        log(QStringLiteral("writing: ") + written, hooks);
        return true;
    };
    steps.failed = [&](const QString& path, const QString& error) {
        log(QStringLiteral("failed: %1 (%2)").arg(path, error), hooks);
    };
    steps.stopRequested = hooks.stopRequested;
    steps.sizeNeeded = [&]() -> SizeNeeded {
        // The hook is asked here, on the thread that called run. The returned function keeps its
        // own copy of the answer because it may be called later on a loading thread.
        const FunctionInput function = hooks.photoChoices ? hooks.photoChoices().function : FunctionInput();
        return [function](QSize photo) { return LeastPixelsFor(function, photo); };
    };
    const BatchReport report = RunBatch(paths, steps, overlap);
    if (!paths.isEmpty())
        log(RunSummary(report), hooks);
    return report;
}

QString RunSummary(const BatchReport& report)
{
    // After a stop the photos not reached are in none of the three counts, so these can add up to
    // less than the set.
    QString text = QStringLiteral("converted: %1, skipped: %2, failed: %3")
                       .arg(report.processed)
                       .arg(report.skipped.size())
                       .arg(report.failed.size());
    if (report.stopped)
        text += QStringLiteral(", stopped before the end");
    return text;
}

} // namespace photoapps::convert
