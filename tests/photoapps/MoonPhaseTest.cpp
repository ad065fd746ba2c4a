// The moon arithmetic: its table of edge cases, the date texts it reads, and a check
// against an ephemeris (libnova) on every eleventh day from 1990 to 2040.
#include <gtest/gtest.h>

#include <cmath>
#include <libnova/lunar.h>
#include <libnova/solar.h>

#include "photoapps/moon/MoonPhase.h"

using namespace photoapps::moon;

namespace {

const double kReference = DateValue(QDate(1998, 11, 18), QTime(21, 36));

TEST(MoonPhase, ReferenceIsItsOwnDayNumber)
{
    EXPECT_NEAR(kReference, 36117.9, 1e-9);
}

struct PhaseCase
{
    double daysAfterReference;
    int index;
};

TEST(MoonPhase, IndexTable)
{
    const PhaseCase cases[]
        = {{0, 0},    {-1, 7},   {7.9, 2},  {8.0, 3},  {29.5, 0}, {29.6, 0},  {14 + 23.0 / 24, 4},    {1.0, 1},
           {6.99, 1}, {14.0, 4}, {15.0, 5}, {22.0, 6}, {23.0, 7}, {28.99, 7}, {-29.53058867 * 100, 0}};
    for (const PhaseCase& c : cases)
        EXPECT_EQ(MoonPhaseIndex(kReference + c.daysAfterReference), c.index) << c.daysAfterReference;
}

TEST(MoonPhase, AgesAndTheModulo)
{
    EXPECT_EQ(MoonAge(kReference), 0.0f);
    EXPECT_EQ(MoonAge(kReference - 1), static_cast<float>(28.53058867));
    EXPECT_NEAR(MoonAge(kReference + 29.6), 0.0694, 1e-3);
    EXPECT_NEAR(FloatMod(-1, kSynodicMonth), 28.53058867, 1e-9);
    EXPECT_EQ(FloatMod(0, kSynodicMonth), 0.0);
    EXPECT_NEAR(FloatMod(30, kSynodicMonth), 30 - kSynodicMonth, 1e-9);
}

TEST(MoonPhase, DaylightSavingDoesNotShiftTheAge)
{
    // A span across a clock change is whole days, as the dates are local and naive.
    EXPECT_DOUBLE_EQ(DateValue(QDate(2021, 3, 29), QTime(12, 0)) - DateValue(QDate(2021, 3, 27), QTime(12, 0)), 2.0);
}

struct TextCase
{
    const char* text;
    std::optional<QDateTime> when;
};

TEST(MoonPhase, DateTexts)
{
    const TextCase cases[] = {
        {"12/14/2026", QDateTime(QDate(2026, 12, 14), QTime(0, 0))},
        {"12/14/2026 10:15:00 PM", QDateTime(QDate(2026, 12, 14), QTime(22, 15))},
        {"03/05/2004", QDateTime(QDate(2004, 3, 5), QTime(0, 0))},
        {"3/5/04 12:30 AM", QDateTime(QDate(2004, 3, 5), QTime(0, 30))},
        {"14.12.2026", std::nullopt},
        {"2026-12-14", std::nullopt},
        {"13/01/2026", std::nullopt},
        {"00/00/0000", std::nullopt},
        {"02/30/2026", std::nullopt},
        {"12/14", std::nullopt},
        {"", std::nullopt},
        {"ab/cd/efgh", std::nullopt},
    };
    for (const TextCase& c : cases) {
        const auto value = ParseDateText(QString::fromLatin1(c.text), QStringLiteral("mdy"));
        ASSERT_EQ(value.has_value(), c.when.has_value()) << c.text;
        if (value)
            EXPECT_DOUBLE_EQ(*value, DateValue(*c.when)) << c.text;
    }
    EXPECT_EQ(ParseDateText(QStringLiteral("14/12/2026"), QStringLiteral("DMY")),
              DateValue(QDate(2026, 12, 14), QTime(0, 0)));
}

int ephemerisIndex(double dateValue)
{
    const double jd = dateValue + 2415018.5;
    ln_lnlat_posn moon{}, sun{};
    ln_get_lunar_ecl_coords(jd, &moon, 0);
    ln_get_solar_ecl_coords(jd, &sun);
    const double elongation = std::fmod(moon.lng - sun.lng + 720.0, 360.0);
    const double age = elongation / 360.0 * kSynodicMonth;
    constexpr int table[30]
        = {0, 1, 1, 1, 1, 1, 1, 2, 3, 3, 3, 3, 3, 3, 4, 5, 5, 5, 5, 5, 5, 5, 6, 7, 7, 7, 7, 7, 7, 0};
    return table[std::clamp(int(std::floor(age)), 0, 29)];
}

// Every eleventh day: the lunar theory is costly, and eleven days walk through every phase
// (they share no factor with the month) without testing each day of fifty years.
TEST(MoonPhase, AgreesWithAnEphemerisFrom1990To2040)
{
    int days = 0, exact = 0;
    for (QDate day(1990, 1, 1); day <= QDate(2040, 12, 31); day = day.addDays(11), ++days) {
        const double value = DateValue(day, QTime(12, 0));
        const int ours = MoonPhaseIndex(value), theirs = ephemerisIndex(value);
        const int off = std::min((ours - theirs + 8) % 8, (theirs - ours + 8) % 8);
        ASSERT_LE(off, 1) << day.toString(Qt::ISODate).toStdString();
        exact += off == 0;
    }
    EXPECT_GE(exact * 100, days * 85) << exact << " of " << days;
}

} // namespace
