/*
 * Checks the two queries a tracker sends over HTTP and the play time it reports for a level, using
 * a loopback server and a fake millisecond clock. The first test drives the tracker through a
 * framework and a script: the server's address comes from game.cfg, the player's id from
 * players.cfg, and each recorded request is matched whole. The second passes null for both,
 * leaving just the clock arithmetic. Tick time moves only when a test advances it, so the order of
 * level start, pauses, advances and level end decides the expected numbers.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "core/Ticks.h"
#include "shell/AppScript.h"
#include "shell/ConfigFilePlayers.h"
#include "shell/Framework.h"
#include "shell/Tracker.h"
#include "shell/WebTestSupport.h"
#include "shell/WebUpdater.h"

using orvex_test::LoopbackHttpServer;
using orvex_test::WaitUntilDone;

namespace {

class TrackerQueryTest : public orvex_test::WebTest {
protected:
    void SetUp() override {
        WebTest::SetUp();
        // The space makes the start query prove its escaping: it must arrive as %20 in ver.
        Debug::SetProductVersion(u"2.0 beta");
        Ticks::SetFake(100000);
    }
    // Clock and version are set through static calls and would outlast the test, so both are put
    // back before the base class cleans up.
    void TearDown() override {
        Ticks::ClearFake();
        Debug::SetProductVersion(u"");
        WebTest::TearDown();
    }
};

} // namespace

TEST_F(TrackerQueryTest, StartAndEndQueriesGoToTheTrackingServer) {
    LoopbackHttpServer tracking(LoopbackHttpServer::Behaviour::Answer, LoopbackHttpServer::Response("UPQ*ok"));
    // The two ports differ, so a query sent to the update port would not be recorded by this
    // server.
    std::ofstream("game.cfg") << "[game]\nupdatehost=127.0.0.1\nupdateport=1\ntrackerhost=127.0.0.1\ntrackerport="
                              << tracking.Port() << "\n";
    std::ofstream("players.cfg") << "[players]\nAnn=1\n[playerid]\nAnn=4242\n[info]\nn=2\n";
    Framework fw;
    AppScript script(&fw, nullptr);
    script._players = std::make_unique<ConfigFilePlayers>(u"players.cfg");
    script._players->SetCurrentPlayer(u"Ann");
    Tracker tracker(&fw, &script);

    tracker.TrackerStartGame(3);
    // Finishing this request before the level ends fixes the order: requests[0] is the game start,
    // requests[1] the level end.
    ASSERT_TRUE(WaitUntilDone(*fw.GetWebUpdater()));
    tracker.TrackerLevelStart(7, 150);
    Ticks::AdvanceFake(20000);
    tracker.TrackerLevelPaused(true);
    Ticks::AdvanceFake(5000);
    tracker.TrackerLevelPaused(false);
    Ticks::AdvanceFake(1000);
    tracker.TrackerLevelEnd(900, 3, 1, 2, 55, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    ASSERT_TRUE(WaitUntilDone(*fw.GetWebUpdater()));

    const std::vector<std::string> requests = tracking.Requests();
    // Five tracker calls make two requests: level start and pauses send nothing themselves, and
    // their values travel with the level end.
    ASSERT_EQ(requests.size(), 2u);
    const std::string session = std::to_string(fw.GetSessionId());
    const std::string tail = " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    EXPECT_TRUE(std::regex_match(requests[0],
                                 std::regex("GET /gametrack/Track\\?cmd=startgame&id=4242&session=" + session +
                                            "&time=[0-9]+&name=None&var=3&ver=2\\.0%20beta&api=1" + tail)))
        << requests[0];
    std::smatch times;
    ASSERT_TRUE(std::regex_match(requests[1], times,
                                 std::regex("GET /gametrack/Track\\?cmd=endlevel&id=4242&session=" + session +
                                            "&level=7&btime=([0-9]+)&etime=([0-9]+)&bscore=150&escore=900&blives=3"
                                            "&elives=1&endcause=2&prevtime=55&pausetime=5&misc1=1&misc2=2&misc3=3"
                                            "&misc4=4&misc5=5&misc6=6&misc7=7&misc8=8&misc9=9&misc10=10" +
                                            tail)))
        << requests[1];
    EXPECT_LE(std::stoll(times[1]), std::stoll(times[2]));
}

TEST_F(TrackerQueryTest, TheLevelTimeLeavesThePausesOut) {
    Tracker tracker(nullptr, nullptr);
    EXPECT_EQ(tracker.GetLevelTimeMinusPauses(), 0); // no level yet
    tracker.TrackerLevelStart(1, 0);
    Ticks::AdvanceFake(10000);
    EXPECT_EQ(tracker.GetLevelTimeMinusPauses(), 10);
    tracker.TrackerLevelPaused(true);
    Ticks::AdvanceFake(30000);
    EXPECT_EQ(tracker.GetLevelTimeMinusPauses(), 10); // a pause under way counts already
    tracker.TrackerLevelPaused(true);                 // a second pause call changes nothing
    tracker.TrackerLevelPaused(false);
    Ticks::AdvanceFake(5000);
    tracker.TrackerLevelPaused(true);
    Ticks::AdvanceFake(7000);
    tracker.TrackerLevelPaused(false);
    Ticks::AdvanceFake(1000);
    // 53 seconds have passed, 30 + 7 of them paused, which leaves 10 + 5 + 1 = 16. Had the
    // repeated pause call restarted the first pause, its 30 seconds would count as play and give
    // 46.
    EXPECT_EQ(tracker.GetLevelTimeMinusPauses(), 16);
    tracker.TrackerLevelEnd(0, 0, 0, 0, 0, {}); // without a framework nothing is sent
    EXPECT_EQ(tracker.GetLevelTimeMinusPauses(), 0);
}
