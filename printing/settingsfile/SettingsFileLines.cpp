/*
 * Holds the table that ties the first 65 lines of the settings file to a control or to a constant.
 * Small factories build two functions per line, one producing the text and one applying it, mostly
 * by capturing a pointer to a member of MultiSetupControls. The table is thus bound to no controls
 * object; the caller passes one in. makeTable puts the lines in file order, and
 * SettingsFileLineTable builds them once and shares them.
 */
#include "printing/settingsfile/SettingsFileLines.h"

#include <QLocale>
#include <cmath>

#include "printing/setup/ChoiceLists.h"

namespace printing {

namespace {

using C = MultiSetupControls;
using Line = SettingsFileLine;

// A whole-number line: blanks around the number are ignored, a fraction rounds half to even.
bool readWhole(const QString& text, int* value)
{
    // The C locale fixes the decimal point, so a file reads alike whatever the user's region.
    bool ok = false;
    const double number = QLocale::c().toDouble(text.trimmed(), &ok);
    // The limit is tested before rounding, so 32767.4 is refused; value is left unchanged on
    // failure.
    if (!ok || !std::isfinite(number) || std::fabs(number) > 32767)
        return false;
    *value = int(std::nearbyint(number));
    return true;
}

// With click the line goes through that setter of the controls, for an off line too; without it
// the group's value is set directly.
Line option(OptionGroup C::*group, int index, void (C::*click)(int, bool) = nullptr)
{
    return {[=](const C& c) { return Line::truth((c.*group).value(index)); },
            [=](C& c, const QString& text) {
                // Only the exact word chooses: case and blanks count.
                const bool on = text == QLatin1String("True");
                if (click)
                    (c.*click)(index, on);
                else
                    (c.*group).setValue(index, on);
                return QString();
            }};
}

Line text(QString C::*member)
{
    return {[=](const C& c) { return c.*member; },
            [=](C& c, const QString& t) {
                c.*member = t;
                return QString();
            }};
}

Line boxText(EditableChoice C::*member)
{
    return {[=](const C& c) { return (c.*member).text; },
            [=](C& c, const QString& t) {
                (c.*member).text = t;
                return QString();
            }};
}

Line fontText(EditableChoice C::*member)
{
    return {[=](const C& c) { return (c.*member).chosenText(); },
            [=](C& c, const QString& t) {
                (c.*member).replaceChosenText(t);
                return QString();
            }};
}

Line state(int C::*member)
{
    return {[=](const C& c) { return Line::whole(c.*member); },
            [=](C& c, const QString& t) {
                int value = 0;
                if (!readWhole(t, &value))
                    return QStringLiteral("is not a number");
                // Rounding comes first: "2.4" is accepted as 2, while "2.6" becomes 3 and is
                // refused.
                if (value < 0 || value > 2)
                    return QStringLiteral("is no check box state");
                c.*member = value;
                return QString();
            }};
}

// Accepts -1 beside the positions 0 to count - 1; with 16 paper entries the range is -1 to 15. A
// refused line leaves the member as it was.
Line position(int C::*member, int count)
{
    return {[=](const C& c) { return Line::whole(c.*member); },
            [=](C& c, const QString& t) {
                int value = 0;
                if (!readWhole(t, &value))
                    return QStringLiteral("is not a number");
                if (value < -1 || value >= count)
                    return QStringLiteral("names no entry of its list");
                c.*member = value;
                return QString();
            }};
}

// Written the same each time and ignored on reading, whatever it holds, so that the lines after it
// keep their numbers.
Line fixed(const QString& written)
{
    return {[=](const C&) { return written; }, [](C&, const QString&) { return QString(); }};
}

std::vector<Line> makeTable()
{
    const QString no = Line::truth(false);
    // The order is the file format: 25 entries here, 16 caption lines, 12 header, footer and font
    // lines and 12 constants make 65. Adding or moving one would shift the meaning of later lines
    // in existing files.
    std::vector<Line> t{
        option(&C::optMIS, 0, &C::setMIS),
        option(&C::optMIS, 1, &C::setMIS),
        text(&C::txtColOffset),
        text(&C::txtRowOffset),
        option(&C::optSelect, 0, &C::setSelect),
        option(&C::optSelect, 1, &C::setSelect),
        text(&C::txtImgWidth),
        text(&C::txtImgHeight),
        text(&C::txtNumOfCols),
        text(&C::txtNumOfRows),
        fixed(QStringLiteral("0")),
        fixed(QStringLiteral("20")),
        fixed(no),
        fixed(no),
        fixed(Line::truth(true)),
        fixed(no),
        fixed(no),
        position(&C::cboPaperSize, int(PaperEntries().size())),
        position(&C::cboOrientation, int(OrientationEntries().size())),
        state(&C::chkPageNumbers),
        text(&C::txtCopies),
        state(&C::chkCaptionBold),
        state(&C::chkCaptionItalic),
        fontText(&C::cboCaptionFont),
        fontText(&C::cboCaptionPoint),
    };
    for (int i = 0; i < 6; ++i)
        t.push_back(option(&C::optCaptionType, i));
    t.push_back(text(&C::txtCaption));
    t.push_back(state(&C::chkCaption));
    for (int i = 0; i < 6; ++i)
        t.push_back(option(&C::optCaptionType2, i));
    t.push_back(text(&C::txtCaption2));
    t.push_back(state(&C::chkCaption2));
    for (Line line : {fontText(&C::cboFontType), fontText(&C::cboFontPoint), state(&C::chkBold), state(&C::chkItalic),
                      state(&C::chkHeader), state(&C::chkHeader2), state(&C::chkFooter), state(&C::chkCopyright),
                      boxText(&C::header1), boxText(&C::header2), boxText(&C::footer1), boxText(&C::footer2)})
        t.push_back(line);
    // These read " 0 ", with the blanks that whole adds, unlike the bare "0" near the start of the
    // table.
    for (int i = 0; i < 4; ++i)
        t.push_back(fixed(Line::whole(0)));
    for (int i = 0; i < 4; ++i)
        t.push_back(fixed(QStringLiteral(" ")));
    for (int i = 0; i < 4; ++i)
        t.push_back(fixed(no));
    return t;
}

} // namespace

QString SettingsFileLine::truth(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// 7 gives " 7 " and -1 gives "-1 "; readWhole trims the blanks again.
QString SettingsFileLine::whole(int value)
{
    return (value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + QString::number(std::abs(value))
        + QLatin1Char(' ');
}

const std::vector<SettingsFileLine>& SettingsFileLineTable()
{
    // Built on first use; the paper and orientation counts are fixed in the table from then on.
    static const std::vector<SettingsFileLine> table = makeTable();
    Q_ASSERT(table.size() == 65);
    return table;
}

} // namespace printing
