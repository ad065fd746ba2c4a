/*
 * Checks the conversions between latitude/longitude and UTM in three ways: against fixed numbers,
 * against their own inverse, and against PROJ's cs2cs run as a child process. The fixed numbers
 * are compared far more tightly than the PROJ results, so they pin the constants while PROJ judges
 * the method. The PROJ tests share one fixture, which skips them where the program is missing.
 * Points are sent to it in batches of one zone and hemisphere, and the answers are matched to them
 * by position.
 */
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

#include "mapcontrols/tessel/Utm.h"

using namespace mapcontrols::tessel;

namespace {

// Values of the series with the control's own constants.
TEST(Utm, ForwardReferenceValues)
{
    // Zone 17 has its central meridian at 81 W, so this point lies almost one degree east of it
    // and its easting exceeds 500000. The tolerance is a micrometre: even a change of a constant
    // that shifts results by millimetres fails here.
    const UtmPosition p = LatLonToUtm(40.44162, -80.01096);
    EXPECT_EQ(p.zone, 17);
    EXPECT_NEAR(p.northing, 4477244.224456, 1e-6);
    EXPECT_NEAR(p.easting, 583878.446612, 1e-6);
    const UtmPosition onMeridian = LatLonToUtm(45.0, -93.0);
    EXPECT_EQ(onMeridian.zone, 15);
    EXPECT_EQ(onMeridian.easting, 500000.0); // exactly on the central meridian
}

TEST(Utm, ZoneRules)
{
    struct Z
    {
        double latitude, longitude;
        int zone;
    };
    // The plain rule is floor((longitude + 180) / 6) + 1, so 5 E would be zone 31; at 60 N it is
    // 32 instead. At 78 N, 8 E gives 31 rather than 32 and 20 E gives 33 rather than 34. Both
    // exceptions stop short of their upper latitude, as the rows for 64 and 84 show. Longitude 180
    // would come out as 61 and must wrap to 1.
    const Z cases[] = {
        {60, 5, 32},   {60, 2.9, 31},        {55.9, 5, 31},  {64, 5, 31},      // Norway
        {78, 8, 31},   {78, 20, 33},         {78, 40, 37},   {78, 42, 38},     // Svalbard
        {84, 20, 34},  {71.9, 20, 34},       {0.5, -180, 1}, {0.5, 179.9, 60}, // edges
        {0.5, 180, 1}, {-33.86, 151.21, 56},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UtmZoneOf(c.latitude, c.longitude), c.zone) << c.latitude << ", " << c.longitude;
}

TEST(Utm, SouthernForwardCarriesFalseNorthingButInverseHasNoSouthernBranch)
{
    const UtmPosition sydney = LatLonToUtm(-33.86, 151.21);
    EXPECT_NEAR(sydney.northing, 6251925.36, 0.01);
    double latitude = 0, longitude = 0;
    // The northing includes the southern 10,000,000 m, which this function takes as a distance
    // from the equator. A caller with southern positions has to use UtmToLatLonOnGrid and pass the
    // hemisphere.
    UtmToLatLon(sydney.northing, sydney.easting, sydney.zone, &latitude, &longitude);
    EXPECT_GT(latitude, 50.0); // far north of the true place
    UtmToLatLonOnGrid(sydney.northing, sydney.easting, sydney.zone, true, &latitude, &longitude);
    EXPECT_NEAR(latitude, -33.86, 1e-6);
    EXPECT_NEAR(longitude, 151.21, 1e-6);
}

TEST(Utm, RoundTripInsideTheZone)
{
    // Northern latitudes only, because UtmToLatLon has no southern branch. The offsets stay within
    // 3 degrees of 81 W, so all points fall in zone 17.
    for (double latitude : {0.5, 12.0, 40.44162, 55.0, 70.0, 83.5})
        for (double offset : {-2.9, -1.0, 0.0, 1.3, 2.9}) {
            const double longitude = -81.0 + offset;
            const UtmPosition p = LatLonToUtm(latitude, longitude);
            double lat = 0, lon = 0;
            UtmToLatLon(p.northing, p.easting, p.zone, &lat, &lon);
            EXPECT_NEAR(lat, latitude, 1e-6) << latitude << " " << longitude;
            EXPECT_NEAR(lon, longitude, 1e-6) << latitude << " " << longitude;
        }
}

TEST(Utm, ForcedZoneMatchesOwnZoneInside)
{
    const UtmPosition own = LatLonToUtm(40.44162, -80.01096);
    // Compared for exact equality below: naming a point's own zone must not alter even the last
    // bit.
    const UtmPosition forced = LatLonToUtmOnGrid(40.44162, -80.01096, 17, false);
    EXPECT_EQ(own.northing, forced.northing);
    EXPECT_EQ(own.easting, forced.easting);
    // Just across the border to zone 18, projected on zone 17's grid: east of zone 17's edge.
    const UtmPosition across = LatLonToUtmOnGrid(40.44162, -77.99, 17, false);
    // 78 W already belongs to zone 18, since (-78 + 180) / 6 + 1 = 18, so both points need the
    // forced zone to share a grid.
    const UtmPosition edge = LatLonToUtmOnGrid(40.44162, -78.0, 17, false);
    EXPECT_NEAR(across.easting - edge.easting, 847, 5); // 0.01 degree of longitude at 40 N
    EXPECT_GT(across.northing, edge.northing);          // grid north turns away from true north
    // Three degrees off the meridian the grid is turned by about 3 x sin(40.44) = 1.9 degrees,
    // which over 847 m makes roughly 29 m of northing.
    EXPECT_LT(across.northing - edge.northing, 40);
}

// PROJ's cs2cs as the independent reference, over a grid of points across zones and both
// hemispheres. The shortened pi and the rounded e2 move positions by a few millimetres and
// the truncated series by up to a few centimetres near a zone's edge at high latitude.
struct GridPoint
{
    double latitude, longitude;
    UtmPosition ours;
};

// Converts all input points in one cs2cs run and returns the answers in input order. Pairs are x
// before y: longitude, latitude on the geographic side and easting, northing on the UTM side. A
// failed start or a timeout gives an empty vector, so callers must compare sizes before indexing.
std::vector<std::array<double, 2>> RunCs2cs(int zone, bool south, bool inverse,
                                            const std::vector<std::array<double, 2>>& input)
{
    QStringList args;
    const QString utm = QStringLiteral("+proj=utm +zone=%1 %2 +datum=WGS84").arg(zone).arg(south ? "+south" : "");
    const QString geo = QStringLiteral("+proj=longlat +datum=WGS84");
    args << (inverse ? utm : geo).split(' ', Qt::SkipEmptyParts) << QStringLiteral("+to")
         << (inverse ? geo : utm).split(' ', Qt::SkipEmptyParts) << QStringLiteral("-f") << QStringLiteral("%.9f");
    QProcess process;
    process.start(QStringLiteral("cs2cs"), args);
    if (!process.waitForStarted(5000))
        return {};
    QByteArray text;
    for (const auto& p : input)
        text += QByteArray::number(p[0], 'f', 9) + ' ' + QByteArray::number(p[1], 'f', 9) + '\n';
    process.write(text);
    // cs2cs reads until end of input; without closing the channel it would keep waiting and the
    // call below would time out.
    process.closeWriteChannel();
    if (!process.waitForFinished(10000))
        return {};
    std::vector<std::array<double, 2>> out;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        // Columns are parted by tabs and blanks, which simplified() makes uniform. The height
        // column is ignored, and the empty piece after the last line end has fewer than two
        // fields.
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() >= 2)
            out.push_back({f[0].toDouble(), f[1].toDouble()});
    }
    return out;
}

class Cs2csReference : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, so a machine without the program
        // reports skipped tests rather than failures.
        if (QStandardPaths::findExecutable(QStringLiteral("cs2cs")).isEmpty())
            GTEST_SKIP() << "cs2cs (proj-bin) is not installed";
    }
    // Key: zone and hemisphere; PROJ is asked once per group.
    std::map<std::pair<int, bool>, std::vector<GridPoint>> groups() const
    {
        std::map<std::pair<int, bool>, std::vector<GridPoint>> g;
        for (double latitude : {-79.5, -60.0, -33.86, -10.0, -0.5, 0.5, 10.0, 40.44162, 60.0, 78.0, 83.9})
            for (double longitude : {-179.5, -120.01, -80.01096, -77.5, -3.0, 5.0, 20.0, 40.0, 151.21, 177.9}) {
                // The zone comes from the conversion itself, so one longitude can land in several
                // groups: 5 E is zone 31 at 40 N but 32 at 60 N.
                const UtmPosition p = LatLonToUtm(latitude, longitude);
                g[{p.zone, latitude < 0}].push_back({latitude, longitude, p});
            }
        return g;
    }
};

TEST_F(Cs2csReference, ForwardAgreesAcrossZonesAndHemispheres)
{
    int compared = 0;
    for (const auto& [key, points] : groups()) {
        std::vector<std::array<double, 2>> input;
        for (const auto& p : points)
            input.push_back({p.longitude, p.latitude});
        const auto reference = RunCs2cs(key.first, key.second, false, input);
        // Stops before the indexing below if cs2cs failed or dropped a line.
        ASSERT_EQ(reference.size(), points.size()) << "zone " << key.first;
        for (size_t i = 0; i < points.size(); ++i) {
            const auto& p = points[i];
            // Up to 3 degrees off the central meridian (6 in the widened Svalbard zones).
            const double offMeridian = std::abs(p.longitude - (p.ours.zone * 6 - 183));
            const double tolerance = offMeridian <= 3.0 ? 0.02 : 0.25;
            EXPECT_NEAR(p.ours.easting, reference[i][0], tolerance) << p.latitude << ", " << p.longitude;
            EXPECT_NEAR(p.ours.northing, reference[i][1], tolerance) << p.latitude << ", " << p.longitude;
            ++compared;
        }
    }
    // 11 latitudes times 10 longitudes: grouping must not lose a point.
    EXPECT_EQ(compared, 110);
}

TEST_F(Cs2csReference, InverseAgreesOnTheGridOfEachHemisphere)
{
    for (const auto& [key, points] : groups()) {
        std::vector<std::array<double, 2>> input;
        // Both inverses start from the same projected position, so an error of the forward series
        // does not enter the comparison.
        for (const auto& p : points)
            input.push_back({p.ours.easting, p.ours.northing});
        const auto reference = RunCs2cs(key.first, key.second, true, input);
        ASSERT_EQ(reference.size(), points.size());
        for (size_t i = 0; i < points.size(); ++i) {
            double latitude = 0, longitude = 0;
            UtmToLatLonOnGrid(points[i].ours.northing, points[i].ours.easting, key.first, key.second, &latitude,
                              &longitude);
            // About 2e-7 degrees is 2 cm on the ground.
            EXPECT_NEAR(latitude, reference[i][1], 2e-6) << points[i].latitude << ", " << points[i].longitude;
            EXPECT_NEAR(longitude, reference[i][0], 2e-6) << points[i].latitude << ", " << points[i].longitude;
        }
    }
}

TEST_F(Cs2csReference, ForcedZoneAgreesJustAcrossTheBorders)
{
    // Points of zone 18 and zone 16 placed on zone 17's grid, north and south.
    for (bool south : {false, true}) {
        std::vector<std::array<double, 2>> input;
        std::vector<UtmPosition> ours;
        // These lie 3.1 and 3.5 degrees from zone 17's meridian on either side, just past its
        // usual 3, hence a tolerance between the two of the forward test.
        for (double longitude : {-77.9, -77.5, -84.1, -84.5})
            for (double latitude : {5.0, 40.44162, 62.0}) {
                const double lat = south ? -latitude : latitude;
                input.push_back({longitude, lat});
                ours.push_back(LatLonToUtmOnGrid(lat, longitude, 17, south));
            }
        const auto reference = RunCs2cs(17, south, false, input);
        ASSERT_EQ(reference.size(), ours.size());
        for (size_t i = 0; i < ours.size(); ++i) {
            EXPECT_NEAR(ours[i].easting, reference[i][0], 0.05) << input[i][1] << ", " << input[i][0];
            EXPECT_NEAR(ours[i].northing, reference[i][1], 0.05) << input[i][1] << ", " << input[i][0];
        }
    }
}

} // namespace
