// Place-name results added to the marker list by the thousand, through the main window with
// the real place-name control and a server on 127.0.0.1: the window answers throughout (its
// longest wait under half a second, measured with a clock), every result ends up in the
// list once, and a marker edit asked for meanwhile does nothing.
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>

#include "FakeHttpServer.h"
#include "HostedWindow.h"
#include "trailbook/dialogs/MarkerFormLogic.h"
#include "trailbook/placesearch/PlaceSearchPanel.h"
#include "trailbook/window/MarkerCommands.h"

using namespace trailbook;

namespace {

// The longest the window's thread went without running its event loop, from start() until
// the last look: a timer that notes each time it fires.
class WindowWaits
{
public:
    WindowWaits()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
    }
    void start()
    {
        m_clock.start();
        m_last = 0;
        m_longest = 0;
        m_timer.start(5);
    }
    void look()
    {
        const qint64 now = m_clock.elapsed();
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
    }
    qint64 longest() const { return m_longest; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

// A place-name answer of n features, each name the prefix and its number.
QByteArray features(int n, const QByteArray& prefix)
{
    QByteArray body = "[" + QByteArray::number(n) + "]\r\nheader\r\n";
    for (int i = 0; i < n; ++i)
        body += "PA|" + prefix + QByteArray::number(100000 + i) + "|Summit|Somerset|39.78|-79.18|3213|Markleton\r\n";
    return body;
}

class MarkerImportWaits : public HostedWindow
{
};

TEST_F(MarkerImportWaits, ThousandsOfPlaceNamesAreAddedWhileTheWindowAnswers)
{
    struct Case
    {
        const char* name;
        int count;
        QByteArray prefix;
    };
    const Case cases[] = {
        {"5,000 short names", 5000, "Place "},
        {"5,000 names as long as a feature's, alike but for the end", 5000, QByteArray(72, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray answer = FakeHttpServer::page(200, features(c.count, c.prefix));
        FakeHttpServer server([&](const auto&) { return FakeHttpServer::Reply{answer}; });
        setTrailbookSetting(QStringLiteral("PlaceSearchService"), QString::fromLatin1(server.baseUrl()));
        open();
        click("CmdGNIS");
        click("CmdSearchGNIS");
        QTreeWidget* results = window->placePanel()->resultList();
        ASSERT_EQ(results->topLevelItemCount(), c.count);
        results->selectAll();

        WindowWaits waits;
        dialogs.markerSteps.push_back([](MarkerFields& f) {
            f.name = QStringLiteral("Meanwhile");
            return true;
        });
        waits.start();
        click("CmdAddGNIS");
        waits.look();
        // A marker added by the user while the import runs waits for it: nothing is added.
        const bool editTried = state.gMarkers.count() < c.count;
        if (editTried)
            window->markers().CmdMarkerAdd_Click();
        ASSERT_TRUE(waitUntil([&] { return state.gMarkers.count() >= c.count && results->isEnabled(); }, 120000));
        waits.look();
        EXPECT_LT(waits.longest(), 500);
        std::printf("%s: the window's longest wait %lld ms%s\n", c.name, static_cast<long long>(waits.longest()),
                    editTried ? ", a marker added meanwhile waited" : "");
        EXPECT_EQ(state.gMarkers.count(), c.count);
        EXPECT_FALSE(dialogs.shown.contains(QStringLiteral("Add Marker")));
        EXPECT_TRUE(std::none_of(state.gMarkers.records().begin(), state.gMarkers.records().end(),
                                 [](const auto& m) { return m.Name == QStringLiteral("Meanwhile"); }));
        EXPECT_EQ(state.gMarkers.at(c.count - 1).Name,
                  QString::fromLatin1(c.prefix + QByteArray::number(99999 + c.count)));
        window.reset();
        state.gMarkers.clear();
        dialogs.markerSteps.clear();
        dialogs.shown.clear();
    }
}

} // namespace
