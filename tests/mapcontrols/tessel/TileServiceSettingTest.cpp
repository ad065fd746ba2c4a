/*
 * Writes settings through SettingsStore and checks what TileServiceBase makes of them. A table of
 * stored texts runs through one parameterised body, which also builds a whole tile query on the
 * resulting base. A separate test fills two settings files with different addresses to show which
 * one counts.
 */
#include <gtest/gtest.h>

#include "mapcontrols/tessel/TileService.h"
#include "platform/settings/SettingsStore.h"
#include "support/TempUserDirs.h"

using namespace mapcontrols::tessel;

namespace {

struct AddressCase
{
    const char* stored; // nullptr: the key is not in the file
    const char* base;
};

class TileServiceSetting : public ::testing::TestWithParam<AddressCase>
{
protected:
    // Constructed before the test body, so it is in place when filePathFor is first asked for a
    // path.
    TempUserDirs dirs;
};

} // namespace

// The tile address sits in the Trailbook settings beside the place-search address, so a user
// edits one file for both services.
TEST_P(TileServiceSetting, BaseComesFromTheTrailbookFile)
{
    const AddressCase c = GetParam();
    platform::SettingsStore trailbook(platform::SettingsStore::filePathFor(QStringLiteral("Trailbook")));
    // The same key name under another group: a lookup that ignored the group would return this
    // address in the cases that expect the default.
    ASSERT_TRUE(trailbook.set(QStringLiteral("PlaceSearchService"), QStringLiteral("BaseAddress"),
                              QStringLiteral("http://places.example")));
    if (c.stored) {
        ASSERT_TRUE(
            trailbook.set(QStringLiteral("TileService"), QStringLiteral("BaseAddress"), QString::fromUtf8(c.stored)));
    }

    EXPECT_EQ(TileServiceBase(), QString::fromUtf8(c.base));
    // Northing comes before easting. Scale 4 gives S=11 and tiles of 400 m: 584000 / 400 = 1460,
    // and 4477000 / 400 = 11192.5 is cut to 11192.
    EXPECT_EQ(BuildTileUrl(TileServiceBase(), 4477000.0, 584000.0, 17, 4),
              QString::fromUtf8(c.base) + QStringLiteral("T=1&S=11&X=1460&Y=11192&Z=17"));
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, TileServiceSetting,
    ::testing::Values(AddressCase{nullptr, "http://tiles.quorvel.invalid/tile.ashx?"},
                      AddressCase{"", "http://tiles.quorvel.invalid/tile.ashx?"},
                      AddressCase{"http://127.0.0.1:8080", "http://127.0.0.1:8080/tile.ashx?"},
                      AddressCase{" https://maps.example/ ", "https://maps.example/tile.ashx?"},
                      AddressCase{"http://maps.example/service", "http://maps.example/service/tile.ashx?"},
                      AddressCase{"http://maps.example/tile.ashx?", "http://maps.example/tile.ashx?"}));

TEST(TileServiceSettingFile, NoStoreOfItsOwn)
{
    TempUserDirs dirs;
    platform::SettingsStore trailbook(platform::SettingsStore::filePathFor(QStringLiteral("Trailbook")));
    ASSERT_TRUE(trailbook.set(QStringLiteral("TileService"), QStringLiteral("BaseAddress"),
                              QStringLiteral("http://127.0.0.1:9")));
    // A value in a file named after the control is not looked at.
    platform::SettingsStore own(platform::SettingsStore::filePathFor(QStringLiteral("Tessel")));
    // The two files hold different hosts, so the result tells which one was read.
    ASSERT_TRUE(own.set(QStringLiteral("TileService"), QStringLiteral("Base"),
                        QStringLiteral("http://elsewhere.example/tile.ashx?")));
    EXPECT_EQ(TileServiceBase(), QStringLiteral("http://127.0.0.1:9/tile.ashx?"));
}
