/*
 * Turns a setup's control values into the numbers, texts and flags of PrintValues, and separately
 * checks its number boxes against ranges. RefusedNumber lists rules for the boxes the current mode
 * takes, and refused makes a message of the first broken one. GatherPrintValues converts the same
 * texts without complaint, so the check has to come first when a bad entry must not reach a job. A
 * box's rule and its conversion need the same number format, or a text could pass as one number
 * and print as another.
 */
#include "printing/setup/GatherPrintValues.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

#include "printing/layout/IntegerRules.h"
#include "printing/setup/ChoiceLists.h"

namespace printing {

// Infinity and NaN count as no number, so callers get a finite value, and 0 whenever ok is false.
double LocaleNumber(const QString& text, bool* ok)
{
    bool parsed = false;
    const double value = QLocale::system().toDouble(text.trimmed(), &parsed);
    if (ok)
        *ok = parsed && std::isfinite(value);
    return parsed && std::isfinite(value) ? value : 0;
}

double LeadingNumber(const QString& text)
{
    // The match stops at the first character that cannot continue the number: "8.5in" gives 8.5,
    // "8,5" gives 8, and "5e" gives 5 because an exponent needs digits.
    static const QRegularExpression leading(QStringLiteral(R"(^\s*([+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?))"));
    const QRegularExpressionMatch m = leading.match(text);
    if (!m.hasMatch())
        return 0;
    const double value = m.captured(1).toDouble();
    return std::isfinite(value) ? value : 0;
}

float WholePointSize(const QString& text)
{
    bool ok = false;
    const double value = LocaleNumber(text, &ok);
    // The limit keeps the result inside a qint16, to which the multi-image gathering casts columns
    // and rows. In the default rounding mode 10.5 becomes 10 and 11.5 becomes 12.
    if (!ok || std::fabs(value) > 32767)
        return 0;
    return float(std::nearbyint(value));
}

namespace {

// The values both setups gather alike.
void gatherCommon(const SetupControls& c, PrintValues& v)
{
    v.columnGap = float(LocaleNumber(c.txtColOffset));
    v.rowGap = float(LocaleNumber(c.txtRowOffset));
    v.reserved16 = 0;
    v.drawImages = 1;
    v.paperSize = PaperCodeAt(c.cboPaperSize);
    v.orientation = OrientationCodeAt(c.cboOrientation);
    // A grayed box (2) counts as on here, while the caption flags below need exactly 1.
    v.headerBold = c.chkBold != 0;
    v.headerItalic = c.chkItalic != 0;
    v.reserved12 = 0;
    // The show flags further down are set on every gathering, so a text left over from an earlier
    // one, its box now unchecked, comes with a false flag.
    if (c.chkHeader == 1)
        v.headerText = c.header1.text;
    if (c.chkHeader2 == 1)
        v.header2Text = c.header2.text;
    if (c.chkFooter == 1)
        v.footerText = c.footer1.text;
    if (c.chkCopyright == 1)
        v.copyrightText = c.footer2.text;
    v.reserved13 = 0;
    v.reserved14 = 20;
    v.copies = float(LocaleNumber(c.txtCopies));
    v.headerFontName = c.cboFontType.chosenText();
    v.headerFontSize = WholePointSize(c.cboFontPoint.chosenText());
    if (c.optCaptionType.chosen >= 0)
        v.captionKind = float(c.optCaptionType.chosen);
    v.captionText = c.txtCaption;
    v.captionOn = c.chkCaption == 1;
    if (c.optCaptionType2.chosen >= 0)
        v.caption2Kind = float(c.optCaptionType2.chosen);
    v.caption2Text = c.txtCaption2;
    v.caption2On = c.chkCaption2 == 1;
    v.captionBold = c.chkCaptionBold == 1;
    v.captionItalic = c.chkCaptionItalic == 1;
    v.captionFontName = c.cboCaptionFont.chosenText();
    v.captionFontSize = WholePointSize(c.cboCaptionPoint.chosenText());
    v.showHeader = c.chkHeader == 1;
    v.showHeader2 = c.chkHeader2 == 1;
    v.showFooter = c.chkFooter == 1;
    v.showCopyright = c.chkCopyright == 1;
}

enum class Reading
{
    Locale,
    WholeLocale,
    Leading
};

struct NumberRule
{
    QString label;
    QString text;
    Reading reading;
    double low;
    double high;
};

QString refused(const QList<NumberRule>& rules)
{
    for (const NumberRule& rule : rules) {
        bool ok = true;
        // LeadingNumber reports no failure: ok stays true and "abc" reads as 0, which the lower
        // bound of 0.01 then refuses.
        const double value = rule.reading == Reading::Leading ? LeadingNumber(rule.text) : LocaleNumber(rule.text, &ok);
        const bool whole = rule.reading != Reading::WholeLocale || value == std::floor(value);
        // Both bounds are allowed values. The label brings the period that ends the message's
        // first sentence. All five texts go in with one arg call, so a "%2" typed by the user is
        // not replaced in turn.
        if (!ok || !whole || value < rule.low || value > rule.high)
            return QStringLiteral("\"%1\" is not a valid %2 Enter a %3 from %4 to %5.")
                .arg(rule.text, rule.label,
                     rule.reading == Reading::WholeLocale ? QStringLiteral("whole number") : QStringLiteral("number"),
                     QLocale::system().toString(rule.low), QLocale::system().toString(rule.high));
    }
    return {};
}

QList<NumberRule> commonRules(const SetupControls& c, const QString& colLabel, const QString& rowLabel)
{
    // The two spacing rules must stay first, as the multi-image check erases the first two for a
    // montage. Point sizes need not be whole: 10.5 passes and is gathered as 10.
    return {
        {colLabel, c.txtColOffset, Reading::Locale, 0, 20},
        {rowLabel, c.txtRowOffset, Reading::Locale, 0, 20},
        {QStringLiteral("number of copies."), c.txtCopies, Reading::WholeLocale, 1, 999},
        {QStringLiteral("header and footer point size."), c.cboFontPoint.chosenText(), Reading::Locale, 1, 400},
        {QStringLiteral("caption point size."), c.cboCaptionPoint.chosenText(), Reading::Locale, 1, 400},
    };
}

} // namespace

void GatherPrintValues(const SingleSetupControls& c, PrintValues& v)
{
    const int size = c.optImgSize.chosen;
    // Positions 0 to 4 take the listed size, 5 the typed one. With -1 neither branch runs and v
    // keeps its earlier size.
    if (size >= 0 && size < kCustomImageSize) {
        v.imageWidth = ImageSizes().at(size).width;
        v.imageHeight = ImageSizes().at(size).height;
    } else if (size == kCustomImageSize) {
        v.imageWidth = float(LeadingNumber(c.txtImgWidth));
        v.imageHeight = float(LeadingNumber(c.txtImgHeight));
    }
    gatherCommon(c, v);
    v.pageNumbers = false;
    v.columns = 0;
    v.rows = 0;
}

void GatherPrintValues(const MultiSetupControls& c, PrintValues& v)
{
    gatherCommon(c, v);
    // Has to follow gatherCommon, which has just written both gaps from the text boxes.
    if (!c.optMIS.value(0)) {
        v.columnGap = 0;
        v.rowGap = 0;
    }
    v.pageNumbers = c.chkPageNumbers == 1;
    // The pair the mode does not use is zeroed, so nothing stays behind from a gathering in the
    // other mode.
    if (c.rowsColumnsMode()) {
        v.columns = qint16(WholePointSize(c.txtNumOfCols));
        v.rows = qint16(WholePointSize(c.txtNumOfRows));
        v.imageWidth = 0;
        v.imageHeight = 0;
    } else {
        v.columns = 0;
        v.rows = 0;
        v.imageWidth = float(LocaleNumber(c.txtImgWidth));
        v.imageHeight = float(LocaleNumber(c.txtImgHeight));
    }
}

// Belongs after a gathering, since it copies the flags from v and not from the check boxes.
void KeepShowFlags(SetupControls& c, const PrintValues& v)
{
    c.ShowHeader = v.showHeader;
    c.ShowHeader2 = v.showHeader2;
    c.ShowFooter = v.showFooter;
    c.ShowCopyright = v.showCopyright;
}

QString RefusedNumber(const SingleSetupControls& c)
{
    QList<NumberRule> rules
        = commonRules(c, QStringLiteral("top/bottom margin."), QStringLiteral("left/right margin."));
    if (c.optImgSize.chosen == kCustomImageSize) {
        rules << NumberRule{QStringLiteral("image width."), c.txtImgWidth, Reading::Leading, 0.01, 100}
              << NumberRule{QStringLiteral("image height."), c.txtImgHeight, Reading::Leading, 0.01, 100};
    }
    return refused(rules);
}

QString RefusedNumber(const MultiSetupControls& c)
{
    QList<NumberRule> rules
        = commonRules(c, QStringLiteral("spacing between columns."), QStringLiteral("spacing between rows."));
    if (!c.optMIS.value(0))
        rules.erase(rules.begin(), rules.begin() + 2); // spacing is not used by a montage
    if (c.rowsColumnsMode())
        rules << NumberRule{QStringLiteral("number of images per column."), c.txtNumOfCols, Reading::WholeLocale, 1,
                            100}
              << NumberRule{QStringLiteral("number of images per row."), c.txtNumOfRows, Reading::WholeLocale, 1, 100};
    else
        rules << NumberRule{QStringLiteral("image width."), c.txtImgWidth, Reading::Locale, 0.01, 100}
              << NumberRule{QStringLiteral("image height."), c.txtImgHeight, Reading::Locale, 0.01, 100};
    return refused(rules);
}

} // namespace printing
