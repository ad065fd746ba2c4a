// Start-up arguments and typed coordinates.
#include <gtest/gtest.h>

#include "platform/ui/MessageBoxes.h"
#include "support/CommaLocale.h"
#include "trailbook/state/LatLonCheck.h"
#include "trailbook/state/Messages.h"
#include "trailbook/state/StartupCommandLine.h"

using namespace trailbook;

// Feeds argument lists to ReadTrailbookCommandLine on a fresh TrailbookState, then checks the
// helpers that split paths and read, show and validate coordinates. A path followed by two usable,
// non-zero numbers moves the centre, takes the image name and folder from the path and clears
// gCentreNameUsed; with anything else the default centre stays. The argument reader does no range
// test, whereas ValidateLatLon enforces the bounds and reports through a message box.
TEST(Startup, DefaultsWithoutArguments)
{
    TrailbookState s;
    // Set beforehand to show that an empty argument list leaves the folder as it was.
    s.gsDefaultFolder = QStringLiteral("/home/u/");
    ReadTrailbookCommandLine(s, {});
    EXPECT_EQ(s.gsCentreName, QStringLiteral("Pittsburgh"));
    EXPECT_EQ(s.gCentreLat, 40.44162);
    EXPECT_EQ(s.gCentreLon, -80.01096);
    EXPECT_TRUE(s.gCentreNameUsed);
    EXPECT_EQ(s.gsDefaultFolder, QStringLiteral("/home/u/"));
    EXPECT_EQ(s.gsDefaultSymbol, QStringLiteral("redstar"));
    EXPECT_EQ(s.gDefaultShape, 1);
    // The suffix matters: EXPECT_EQ compares exactly, and 0.01 as a double is not equal to 0.01f.
    EXPECT_EQ(s.gCensusSpan, 0.01f);
}

// Every argument after the program's name is data, options of Qt's included.
TEST(Startup, ProgramArgumentsAreAllData)
{
    const char* argv[]
        = {"Trailbook", "/photos/a b.jpg", "-stylesheet", "/photos/x.qss", "-platformpluginpath", nullptr};
    // The count of 5 includes the program's name, which is dropped, and leaves out the closing
    // nullptr, so four arguments remain.
    EXPECT_EQ(ProgramArguments(5, argv),
              QStringList({"/photos/a b.jpg", "-stylesheet", "/photos/x.qss", "-platformpluginpath"}));
    TrailbookState s;
    ReadTrailbookCommandLine(s, ProgramArguments(5, argv));
    EXPECT_TRUE(s.gCentreNameUsed);
    EXPECT_EQ(s.gCentreLat, 40.44162);
    EXPECT_EQ(s.gsCommandLine, QStringLiteral("/photos/a b.jpg -stylesheet /photos/x.qss -platformpluginpath"));
}

TEST(Startup, PhotoArgumentsMoveTheCentre)
{
    struct Case
    {
        QStringList arguments;
        bool moves;
        QString name, folder;
        double lat, lon;
    };
    // A single joined argument works only while the path has no blank: cut at blanks, "/p/My
    // Trip/img.jpg 40.5 -79.9 1200" would have "Trip/img.jpg" where the latitude belongs. A zero
    // in either place counts as no position, so text that overflows to 0 moves nothing.
    const Case cases[] = {
        {{"/p/My Trip/img.jpg", "40.5", "-79.9", "1200"}, true, "img.jpg", "/p/My Trip/", 40.5, -79.9},
        {{"/p/img.jpg 40.5 -79.9 1200"}, true, "img.jpg", "/p/", 40.5, -79.9}, // one joined argument
        {{"/p/My Trip/img.jpg 40.5 -79.9 1200"}, false, {}, {}, 0, 0},         // joined, blank in the path
        {{"/p/img.jpg", "0", "-79.9", ""}, false, {}, {}, 0, 0},               // zero means no position
        {{"/p/img.jpg", "95", "-79.9"}, true, "img.jpg", "/p/", 95, -79.9},    // no range test
        {{"/p/img.jpg", "nan", "inf"}, false, {}, {}, 0, 0},
        {{"/p/img.jpg", "1e999", "5"}, false, {}, {}, 0, 0},                        // overflow reads 0
        {{"/p/img.jpg", "40.5abc", "-79.9N"}, true, "img.jpg", "/p/", 40.5, -79.9}, // leading number
    };
    for (const Case& c : cases) {
        TrailbookState s;
        ReadTrailbookCommandLine(s, c.arguments);
        // The arguments are kept, joined by blanks, whether or not they move the centre.
        EXPECT_EQ(s.gsCommandLine, c.arguments.join(QLatin1Char(' ')));
        EXPECT_EQ(s.gCentreNameUsed, !c.moves) << c.arguments.join('|').toStdString();
        // Rows that move nothing carry empty names and zeros as fillers, so they are checked
        // against the default name and skip the comparisons below.
        if (!c.moves) {
            EXPECT_EQ(s.gsCentreName, QStringLiteral("Pittsburgh"));
            continue;
        }
        EXPECT_EQ(s.gsCentreName, c.name);
        EXPECT_EQ(s.gsImageName, c.name);
        EXPECT_EQ(s.gsDefaultFolder, c.folder);
        EXPECT_EQ(s.gCentreLat, c.lat);
        EXPECT_EQ(s.gCentreLon, c.lon);
    }
}

TEST(Startup, FolderOfPath)
{
    EXPECT_EQ(FolderOfPath(QStringLiteral("img.jpg")), QString());
    // The file's name also occurs as a folder, so the path has to be cut after its last slash;
    // removing the text "img" wherever it occurs would damage the folder.
    EXPECT_EQ(FolderOfPath(QStringLiteral("/a/img/img")), QStringLiteral("/a/img/"));
}

TEST(Startup, ValidateLatLonMessagesAndBounds)
{
    struct Case
    {
        const char *lat, *lon;
        int result;
    };
    // The bounds themselves are accepted. The latitude is judged first: with "" and "abc" both are
    // bad, yet the result is -1. Blanks around a number are ignored, and "40,5" fails because the
    // C locale is passed in.
    const Case cases[] = {{"90", "-180", 0},    {"-90", "180", 0}, {"90.0001", "0", -1}, {"", "abc", -1},
                          {"10", "-180.5", -2}, {"40,5", "1", -1}, {" 40.5 ", "1", 0}};
    for (const Case& c : cases) {
        // New boxes for each row, so the count of one below proves that a refusal shows a single
        // message, even when both values are bad.
        platform::ScriptedMessageBoxes boxes;
        EXPECT_EQ(ValidateLatLon(QString::fromLatin1(c.lat), QString::fromLatin1(c.lon), boxes, nullptr, QLocale::c()),
                  c.result)
            << c.lat << " " << c.lon;
        if (c.result == 0) {
            EXPECT_TRUE(boxes.texts.isEmpty());
            continue;
        }
        ASSERT_EQ(boxes.texts.size(), 1);
        EXPECT_EQ(boxes.titles.front(), QStringLiteral("Trailbook"));
        EXPECT_EQ(boxes.texts.front(), c.result == -1 ? messages::kBadLatitude : messages::kBadLongitude);
    }
    EXPECT_EQ(messages::kBadLatitude,
              QStringLiteral("You must enter a valid Latitude!\n\r ( -90 degrees  to  +90 degrees)"));
}

TEST(Startup, TypedCoordinatesFollowTheUsersLocale)
{
    CommaLocale comma;
    ASSERT_TRUE(comma.active());
    // QLocale() is the default locale at the time of the call, so these lines depend on `comma`
    // being alive.
    EXPECT_EQ(ReadCoordinate(QStringLiteral("40,5"), QLocale()), 40.5);
    EXPECT_EQ(ShowCoordinate(40.441617, QLocale()), QStringLiteral("40,441617"));
    // No thousands separator is shown: -12000.5 gives "-12000,5", with the comma as the only mark.
    EXPECT_EQ(ShowCoordinate(-12000.5, QLocale()), QStringLiteral("-12000,5"));
}
