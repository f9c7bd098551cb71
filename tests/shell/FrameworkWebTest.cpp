/*
 * Runs the framework's web requests over real sockets against a loopback server, which either
 * answers with a given response or holds the request in silence. A test writes the server's port
 * into game.cfg before it makes a Framework, and the requests go to that address. The update check
 * and the mail relay share the framework's one current request, so starting either abandons what
 * the other has running. Results are read from three sides: the request text the server received,
 * the outcome or mail status, and the log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/AppServices.h"
#include "core/MailRelay.h"
#include "shell/Framework.h"
#include "shell/WebTestSupport.h"
#include "shell/WebUpdater.h"

using orvex_test::LoopbackHttpServer;
using orvex_test::LogText;
using orvex_test::MsSince;
using orvex_test::WaitUntilDone;
using Behaviour = LoopbackHttpServer::Behaviour;

namespace {

class FrameworkWebTest : public orvex_test::WebTest {
protected:
    // The version and the vendor name end up in the request as ver=2.0.1 and dist=vendor%209, so
    // both must be in place before a Framework is made.
    void SetUp() override {
        WebTest::SetUp();
        Debug::SetProductVersion(u"2.0.1");
        // The framework takes the distributor from its vendor file.
        std::filesystem::create_directory("cfg");
        // The unnamed stream closes at the end of the statement, so the file is complete when a
        // Framework reads it.
        std::ofstream("cfg/vendor.cfg") << "[vendor]\nname=vendor 9\n";
    }
    // Version and distributor are static and outlive the framework, so they are cleared lest the
    // next test inherits them.
    void TearDown() override {
        Debug::SetProductVersion(u"");
        Debug::SetProductDistributor(u"");
        WebTest::TearDown();
    }
    static void WriteGameCfg(int port) {
        std::ofstream("game.cfg") << "[game]\nupdatehost=127.0.0.1\nupdateport=" << port << "\n";
    }
    // Polls the relay as a dialog does in its frame steps.
    static MailRelay::Status WaitForMail(MailRelay* relay) {
        const auto start = std::chrono::steady_clock::now();
        // After 5 s the wait gives up and the status is returned as it is, so a mail that hangs
        // shows up as Sending and not as an endless loop.
        while (relay->GetMailStatus() == MailRelay::Status::Sending && MsSince(start) < 5000)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return relay->GetMailStatus();
    }
};

} // namespace

TEST_F(FrameworkWebTest, TheUpdateCheckGoesWhereGameCfgSays) {
    LoopbackHttpServer server(Behaviour::Answer, LoopbackHttpServer::Response("UPQ*news*Hello*"));
    WriteGameCfg(server.Port());
    Framework fw;
    EXPECT_EQ(fw.GetWebUpdater(), nullptr);
    fw.CreateNewWebUpdater(0, u"", u"");
    ASSERT_NE(fw.GetWebUpdater(), nullptr);
    ASSERT_TRUE(WaitUntilDone(*fw.GetWebUpdater()));
    ASSERT_EQ(server.Requests().size(), 1u);
    // The space in "vendor 9" travels as %20, followed by the name's own 9.
    EXPECT_EQ(server.Requests()[0],
              "GET /upq?ver=2.0.1&game=None&dist=vendor%209 HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    // The leading "UPQ*" marks a valid answer and is cut off; the rest, with its last asterisk, is
    // kept.
    EXPECT_EQ(fw.GetWebUpdater()->GetUpdaterResponse(), u"news*Hello*");
    fw.DeleteWebUpdater();
    EXPECT_EQ(fw.GetWebUpdater(), nullptr);
}

TEST_F(FrameworkWebTest, ANewRequestReplacesARunningOneAtOnce) {
    LoopbackHttpServer server(Behaviour::Hold, "");
    WriteGameCfg(server.Port());
    Framework fw;
    fw.CreateNewWebUpdater(0, u"", u"");
    // Taken before the replacement, because the framework then hands out only the new updater. The
    // cell stays readable and tells how the first request ended.
    WebUpdater::OutcomeCell first = fw.GetWebUpdater()->GetOutcome();
    ASSERT_TRUE(server.WaitForRequests(1, 3000));
    const auto start = std::chrono::steady_clock::now();
    fw.CreateNewWebUpdater(0, u"", u"");
    EXPECT_LT(MsSince(start), 1000);
    EXPECT_EQ(first->load(), WebUpdater::Outcome::Failed);
    EXPECT_TRUE(fw.GetWebUpdater()->IsRunning());
    fw.SetWebRequestWaitForTest(0); // shut-down gives up on the silent server at once
}

TEST_F(FrameworkWebTest, ShutDownDuringASilentRequestEndsWithinItsBound) {
    LoopbackHttpServer server(Behaviour::Hold, "");
    WriteGameCfg(server.Port());
    auto fw = std::make_unique<Framework>();
    fw->SetWebRequestWaitForTest(300);
    fw->CreateNewWebUpdater(0, u"", u"");
    ASSERT_TRUE(server.WaitForRequests(1, 3000));
    const auto start = std::chrono::steady_clock::now();
    fw.reset();
    const long long took = MsSince(start);
    // The lower bound proves that the destructor really waits for the request and does not drop it
    // at once.
    EXPECT_GE(took, 300);
    EXPECT_LT(took, 1500); // the bound plus one poll and the cancel; the request alone would take 10 s
    EXPECT_NE(LogText().find("Web Updater Did not Quit Properly! Please check the readme.rtf for information about "
                             "disabling your personal firewall."),
              std::string::npos);
}

TEST_F(FrameworkWebTest, ShutDownWaitsForARequestThatEnds) {
    LoopbackHttpServer server(Behaviour::Answer, LoopbackHttpServer::Response("UPQ*ok"));
    WriteGameCfg(server.Port());
    auto fw = std::make_unique<Framework>();
    fw->CreateNewWebUpdater(0, u"", u"");
    // Holding the cell lets the result be read after the framework and its updater are gone.
    WebUpdater::OutcomeCell outcome = fw->GetWebUpdater()->GetOutcome();
    fw.reset();
    EXPECT_EQ(outcome->load(), WebUpdater::Outcome::Succeeded);
    EXPECT_EQ(LogText().find("Web Updater Did not Quit Properly!"), std::string::npos);
}

TEST_F(FrameworkWebTest, TheMailRelayReportsEachEnd) {
    struct Case {
        Behaviour behaviour;
        std::string body;
        MailRelay::Status status;
    };
    // Only "UPQ*ok" counts as sent. An answer without the "UPQ*" mark fails just like a reported
    // error.
    const Case cases[] = {
        {Behaviour::Answer, "UPQ*ok", MailRelay::Status::Sent},
        {Behaviour::Answer, "UPQ*err", MailRelay::Status::Failed},
        {Behaviour::Answer, "Service unavailable", MailRelay::Status::Failed},
    };
    for (const Case& c : cases) {
        LoopbackHttpServer server(c.behaviour, LoopbackHttpServer::Response(c.body));
        WriteGameCfg(server.Port());
        Framework fw;
        MailRelay* relay = AppServices::Get()->GetMailRelay();
        ASSERT_EQ(relay, fw.GetMailRelay());
        EXPECT_EQ(relay->GetMailStatus(), MailRelay::Status::Idle);
        // The addresses are passed already percent-encoded and must arrive unchanged: %40 must not
        // become %2540.
        relay->SendMail(u"me%40home.example", u"you%40away.example");
        EXPECT_EQ(WaitForMail(relay), c.status) << c.body;
        ASSERT_EQ(server.Requests().size(), 1u);
        // Searching backwards from position 0 can match only at the start, so 0 means that the
        // request begins with this text.
        EXPECT_EQ(server.Requests()[0].rfind("GET /upq?from=me%40home.example&to=you%40away.example&game=None&"
                                             "dist=vendor%209 HTTP/1.1\r\n",
                                             0),
                  0u);
    }
    // Nothing listens on this port, so a connection that cannot be made must end as Failed too.
    WriteGameCfg(LoopbackHttpServer::UnusedPort());
    Framework fw;
    fw.GetMailRelay()->SendMail(u"me%40home.example", u"you%40away.example");
    EXPECT_EQ(WaitForMail(fw.GetMailRelay()), MailRelay::Status::Failed);
}

TEST_F(FrameworkWebTest, AMailOvertakenByAnotherRequestFailsAndNoAddressIsLogged) {
    LoopbackHttpServer server(Behaviour::Hold, "");
    WriteGameCfg(server.Port());
    Framework fw;
    MailRelay* relay = fw.GetMailRelay();
    relay->SendMail(u"me%40home.example", u"you%40away.example");
    EXPECT_EQ(relay->GetMailStatus(), MailRelay::Status::Sending);
    ASSERT_TRUE(server.WaitForRequests(1, 3000));
    fw.CreateNewWebUpdater(0, u"", u"");
    // Read without waiting: the overtaken mail must have failed by the time the new request has
    // been created.
    EXPECT_EQ(relay->GetMailStatus(), MailRelay::Status::Failed);
    relay->SendMail(u"me%40home.example", u"you%40away.example"); // abandons the update check
    fw.DeleteWebUpdater();
    EXPECT_EQ(relay->GetMailStatus(), MailRelay::Status::Failed);
    const std::string log = LogText();
    EXPECT_NE(log.find("Send E-Mail Failed!"), std::string::npos);
    // Fragments are looked for, so an address that is logged in part or still encoded is found as
    // well.
    for (const char* part : {"home.example", "away.example", "me%40", "you%40"}) {
        EXPECT_EQ(log.find(part), std::string::npos) << part;
    }
}
