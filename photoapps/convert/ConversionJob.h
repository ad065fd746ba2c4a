#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "photoapps/batch/BatchLoop.h"
#include "photoapps/batch/WrittenOutputs.h"
#include "photoapps/convert/ImageFunctions.h"
#include "photoapps/convert/OutputTypes.h"

namespace photoapps::convert {

class ConversionLog;

/// What "&Start" fixes for the whole run.
struct RunChoices
{
    int outputType = 0;
    int subFormat = 3;
    QString quality; ///< `txtQuality`
    bool overwrite = true;
    QString outputFolder; ///< ends with "/"
};

/// What the run reads again for every photo, so that changes during a run count from the
/// next photo on.
struct PhotoChoices
{
    FunctionInput function;
    bool addComment = false;
    QString comment; ///< line breaks as typed; written with CR LF
    QString prefix;
    QString suffix;
    bool stamp = false;
    QString stampWidth;
    QString stampHeight;
    bool stampEightBit = false;
};

/// The quality box as a run accepts it: a number at its start, rounded, within 16 bits.
std::optional<int> QualityFromText(const QString& text);

/// The batch conversion with no window: converts the set photo by photo into the chosen
/// type, logging a "reading: " line before and a "writing: " line after each photo, and,
/// for a photo that fails, a "failed: " line with the reason; a summary line ends the run.
class ConversionJob
{
public:
    explicit ConversionJob(ConversionLog& log);

    /// Fixes the run's choices; false with the reason when the quality cannot be used.
    bool start(const RunChoices& choices, QString* error);

    /// One photo on its loaded image: depth, function, metadata, save. False with a reason.
    /// With written, an output the run has written already is refused (SaveOutput).
    bool convert(const QString& path, platform::imaging::Image& image, const PhotoChoices& choices, QString* error,
                 WrittenOutputs* written = nullptr) const;

    struct Hooks
    {
        std::function<PhotoChoices()> photoChoices;
        /// Where the log lines go, in order; empty: straight into the log. A run off the
        /// window's thread hands them to the log's thread here.
        std::function<void(const QString& line)> logLine;
        std::function<void(int index)> progress; ///< before each photo
        std::function<bool()> stopRequested;
    };
    /// Every photo of the set, album files skipped without a line; a photo whose output the
    /// run has written already fails.
    BatchReport run(const QStringList& paths, const Hooks& hooks, bool overlap = true);

    const ResolvedFormat& format() const { return m_format; }
    int quality() const { return m_quality; }

private:
    void log(const QString& line, const Hooks& hooks) const;

    ConversionLog& m_log;
    RunChoices m_choices;
    ResolvedFormat m_format;
    int m_quality = 0;
};

/// The summary line a run ends with.
QString RunSummary(const BatchReport& report);

} // namespace photoapps::convert
