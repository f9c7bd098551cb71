/*
 * Runs WebUpdater requests against loopback servers and checks the bytes sent, the way answers are
 * read, the timeouts, cancellation and the log. A test builds a Setup, constructs the request,
 * starts it and waits for its thread to finish before it reads the result. Success, response text
 * and outcome are stored in the request itself, so they can still be read after the thread has
 * ended. The base fixture reopens the log for each test, so a search of the log text sees that
 * test's lines alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "shell/WebTestSupport.h"
#include "shell/WebUpdater.h"

using orvex_test::LoopbackHttpServer;
using orvex_test::LogText;
using orvex_test::MsSince;
using orvex_test::WaitUntilDone;
using Behaviour = LoopbackHttpServer::Behaviour;

namespace {

class WebUpdaterTest : public orvex_test::WebTest {
protected:
    // Fills in what the request text is built from and leaves scheme and timeouts at their
    // defaults. The space in the game name and the ampersand in the distributor are there to be
    // encoded: they must appear as Test%20Game and d%267. Tests that do not use the tracker leave
    // its port at 0.
    static WebUpdater::Setup SetupFor(int updatePort, int trackerPort = 0) {
        WebUpdater::Setup setup;
        setup.settings.updateHost = u"127.0.0.1";
        setup.settings.updatePort = updatePort;
        setup.settings.trackerHost = u"127.0.0.1";
        setup.settings.trackerPort = trackerPort;
        setup.version = u"1.2";
        setup.gameName = u"Test Game";
        setup.distributor = u"d&7";
        return setup;
    }

    // Sends one request to a server answering `body` and waits for it.
    std::unique_ptr<WebUpdater> Answered(const std::string& answer, int mode = 0) {
        // Assigning here destroys the server of an earlier call, which is fine because that call
        // waited for its request to finish. The server has to be listening before SetupFor can ask
        // for its port.
        server_ = std::make_unique<LoopbackHttpServer>(Behaviour::Answer, answer);
        auto request = std::make_unique<WebUpdater>(mode, u"a%40b.org", u"c%40d.org", SetupFor(server_->Port()));
        request->Start();
        // EXPECT rather than ASSERT, because the ASSERT macros return without a value and this
        // function returns the request.
        EXPECT_TRUE(WaitUntilDone(*request));
        return request;
    }

    // Kept in the fixture so that the server outlives Answered and is still there while the test
    // examines the returned request.
    std::unique_ptr<LoopbackHttpServer> server_;
};

} // namespace

TEST_F(WebUpdaterTest, EachModeSendsItsRequestByteForByte) {
    // One row per mode: the two texts given to the constructor, which of the two servers must be
    // contacted, and the exact bytes expected there. Mode 0 uses neither text, mode 1 puts them in
    // from and to, and mode 3 sends the first one as its whole query.
    struct Case {
        int mode;
        std::u16string text1;
        std::u16string text2;
        bool toTracker;
        std::string expected;
    };
    const Case cases[] = {
        {0, u"", u"", false,
         "GET /upq?ver=1.2&game=Test%20Game&dist=d%267 HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n"},
        // The addresses come encoded from their caller and are not encoded again.
        {1, u"a%40b.org", u"c%40d.org", false,
         "GET /upq?from=a%40b.org&to=c%40d.org&game=Test%20Game&dist=d%267 HTTP/1.1\r\nHost: 127.0.0.1\r\n"
         "Connection: close\r\n\r\n"},
        {3, u"cmd=startgame&id=5&name=A%20B", u"", true,
         "GET /gametrack/Track?cmd=startgame&id=5&name=A%20B HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n"},
    };
    for (const Case& c : cases) {
        // Both servers run in every case, so a request that goes to the wrong one is recorded
        // there instead of just failing to connect.
        LoopbackHttpServer update(Behaviour::Answer, LoopbackHttpServer::Response("UPQ*ok"));
        LoopbackHttpServer tracker(Behaviour::Answer, LoopbackHttpServer::Response("UPQ*ok"));
        WebUpdater request(c.mode, c.text1, c.text2, SetupFor(update.Port(), tracker.Port()));
        // The text is complete before Start, and the check of the received bytes below shows that
        // the same text goes out on the wire.
        EXPECT_EQ(request.GetRequestText(), c.expected);
        request.Start();
        ASSERT_TRUE(WaitUntilDone(request));
        LoopbackHttpServer& used = c.toTracker ? tracker : update;
        LoopbackHttpServer& unused = c.toTracker ? update : tracker;
        // Must stop the test on failure, since the next line indexes the first recorded request.
        ASSERT_EQ(used.Requests().size(), 1u) << "mode " << c.mode;
        EXPECT_EQ(used.Requests()[0], c.expected);
        EXPECT_TRUE(unused.Requests().empty());
        EXPECT_TRUE(request.GetSuccess());
    }
}

TEST_F(WebUpdaterTest, WhatCouldNeverStandInAQueryIsEncodedOnTopOfTheCallersEncoding) {
    EXPECT_EQ(WebUpdater::EncodeLeftovers(u"a%40b.org"), u"a%40b.org");
    // A percent sign and a colon pass through, while space, CR, LF, the hash sign and the accented
    // letter are escaped. The letter U+00E9 becomes the single escape %E9, not the two bytes of
    // its UTF-8 form.
    EXPECT_EQ(WebUpdater::EncodeLeftovers(u"a b\r\nHost: x#y\u00e9"), u"a%20b%0D%0AHost:%20x%23y%E9");
    // This request is built but not started, so port 80 is not contacted. A raw CR LF in an
    // address would end the request line and add a header, so it has to arrive as %0D%0A inside
    // the from value.
    WebUpdater request(1, u"x\r\nEvil: 1", u"y", SetupFor(80));
    EXPECT_EQ(request.GetRequestText().find("\r\nEvil"), std::string::npos);
    EXPECT_NE(request.GetRequestText().find("from=x%0D%0AEvil:%201&to=y&"), std::string::npos);
}

// The reader looks for UPQ, skips one character and takes the rest. The word ok means success with
// an empty text, and err means failure with an empty text. Anything else is kept as the response
// text but still counts as not successful, so a caller has to look at the text to tell news from a
// plain failure.
TEST_F(WebUpdaterTest, AnswerForms) {
    struct Case {
        std::string answer; // the whole answer on the wire
        bool success;
        std::u16string text;
    };
    using S = LoopbackHttpServer;
    const std::string big = std::string(3000, 'n');
    // The prefix UPQ*news* is 9 characters long and the cap counts the headers too. With the
    // marker at offset 60, for example, 1024 - 60 - 9 = 955 letters n would remain.
    const std::string bigAnswer = S::Response("UPQ*news*" + big);
    const Case cases[] = {
        {S::Response("UPQ*ok"), true, u""},
        {S::Response("UPQ*err"), false, u""},
        {S::Response("UPQ*promo*Try our new game*http://up.example/new*"), false,
         u"promo*Try our new game*http://up.example/new*"},
        {S::Response("UPQ*news*Fresh news*"), false, u"news*Fresh news*"},
        {S::Response("UPQ*news*No closing star"), false, u"news*No closing star"},
        {S::Response("UPQ*ood*http://up.example/get*A newer version*"), false, u"ood*http://up.example/get*A newer version*"},
        {S::Response("UPQ*oof*http://up.example/get*"), false, u"oof*http://up.example/get*"},
        // Oversized: only the first 1024 bytes count.
        {bigAnswer, false, std::u16string(u"news*") + std::u16string(1024 - bigAnswer.find("UPQ") - 9, u'n')},
        {S::Response(std::string(2000, 'x') + "UPQ*ok"), false, u""}, // the marker lies past the cap
        // The headers are searched too, as they arrive.
        {"HTTP/1.1 200 OK\r\nX-Answer: UPQ*ok\r\nContent-Length: 0\r\n\r\n", true, u""},
        // The marker without one more character, or with nothing after that: no answer.
        {S::Response("UPQ"), false, u""},
        {S::Response("UPQ*"), false, u""},
        {S::Response("no marker at all"), false, u""},
        {S::Response("", "404 Not Found"), false, u""},
        {S::Response("UPQ*news*Caf\xC3\xA9*"), false, u"news*Caf\u00e9*"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<WebUpdater> request = Answered(c.answer);
        // Only the start of the answer goes into the failure message, because some answers are
        // thousands of bytes long.
        EXPECT_EQ(request->GetSuccess(), c.success) << c.answer.substr(0, 120);
        EXPECT_EQ(request->GetUpdaterResponse(), c.text) << c.answer.substr(0, 120);
        EXPECT_EQ(request->GetOutcome()->load(),
                  c.success ? WebUpdater::Outcome::Succeeded : WebUpdater::Outcome::Failed);
    }
}

// The server accepts the request and holds back its answer, so the request timeout is what ends
// the wait. The lower bound of 350 ms leaves some slack below 400 and shows that the request did
// wait rather than fail early.
TEST_F(WebUpdaterTest, ASilentServerIsGivenUpWithinTheTimeout) {
    LoopbackHttpServer server(Behaviour::Hold, "");
    WebUpdater::Setup setup = SetupFor(server.Port());
    setup.requestTimeoutMs = 400;
    WebUpdater request(0, u"", u"", setup);
    const auto start = std::chrono::steady_clock::now();
    request.Start();
    ASSERT_TRUE(WaitUntilDone(request, 3000));
    EXPECT_GE(MsSince(start), 350);
    EXPECT_FALSE(request.GetSuccess());
    EXPECT_EQ(request.GetUpdaterResponse(), u"");
    EXPECT_NE(LogText().find("No answer within 400 ms."), std::string::npos);
}

// Pins the defaults, since the timeout test above replaces one of them with a shorter value.
TEST_F(WebUpdaterTest, ItsTimeoutsAreFiveAndTenSeconds) {
    WebUpdater::Setup setup;
    EXPECT_EQ(setup.connectTimeoutMs, 5000);
    EXPECT_EQ(setup.requestTimeoutMs, 10000);
}

TEST_F(WebUpdaterTest, DeletingOrStoppingARunningRequestEndsItAtOnce) {
    for (bool byStop : {false, true}) {
        LoopbackHttpServer server(Behaviour::Hold, "");
        auto request = std::make_unique<WebUpdater>(0, u"", u"", SetupFor(server.Port()));
        // Taken before the request is destroyed and read afterwards, so the cell must stay valid
        // without its request.
        WebUpdater::OutcomeCell outcome = request->GetOutcome();
        request->Start();
        // Waits until the request has reached the server, so that the cancellation hits a thread
        // waiting for its answer and not one that has yet to connect.
        ASSERT_TRUE(server.WaitForRequests(1, 3000));
        const auto start = std::chrono::steady_clock::now();
        if (byStop) {
            request->Kill(); // the framework's generic way to end a thread
            EXPECT_FALSE(request->IsRunning());
        }
        request.reset();
        EXPECT_LT(MsSince(start), 1000); // the timeouts are 5 and 10 s
        EXPECT_EQ(outcome->load(), WebUpdater::Outcome::Failed);
    }
}

TEST_F(WebUpdaterTest, ARefusedConnectionFails) {
    WebUpdater request(0, u"", u"", SetupFor(LoopbackHttpServer::UnusedPort()));
    request.Start();
    ASSERT_TRUE(WaitUntilDone(request));
    EXPECT_FALSE(request.GetSuccess());
    EXPECT_EQ(request.GetUpdaterResponse(), u"");
    const std::string log = LogText();
    EXPECT_NE(log.find("Socket connect failure."), std::string::npos);
    EXPECT_NE(log.find("NOT CONNECTED TO INTERNET - socket connect fail. Connect() return 7"), std::string::npos);
}

TEST_F(WebUpdaterTest, NoHostOrAnUnknownModeSendsNothing) {
    WebUpdater::Setup setup = SetupFor(80);
    setup.settings.updateHost = u"";
    WebUpdater noHost(0, u"", u"", setup);
    // The lambda changes one field of a fresh Setup in place, so this request differs from a
    // sendable one in its scheme alone.
    WebUpdater badScheme(0, u"", u"", [&] {
        WebUpdater::Setup s = SetupFor(80);
        s.settings.updateScheme = u"ftp";
        return s;
    }());
    WebUpdater unknownMode(2, u"", u"", SetupFor(80));
    for (WebUpdater* request : {&noHost, &badScheme, &unknownMode}) {
        EXPECT_EQ(request->GetRequestText(), "");
        // Starting a request with no text must still end its thread and settle the outcome as
        // Failed, or someone polling the outcome would wait forever.
        request->Start();
        ASSERT_TRUE(WaitUntilDone(*request));
        EXPECT_FALSE(request->GetSuccess());
        EXPECT_EQ(request->GetOutcome()->load(), WebUpdater::Outcome::Failed);
    }
    EXPECT_NE(LogText().find("Web request mode 2 not sent: there is no such request"), std::string::npos);
}

TEST_F(WebUpdaterTest, TheLogHoldsTheModeAndResultButNoAddress) {
    std::unique_ptr<WebUpdater> sent = Answered(LoopbackHttpServer::Response("UPQ*ok"), 1);
    std::unique_ptr<WebUpdater> refused = Answered(LoopbackHttpServer::Response("UPQ*err"), 1);
    // An answer that repeats the addresses stays out of the log as well.
    std::unique_ptr<WebUpdater> echoed = Answered(LoopbackHttpServer::Response("UPQ*sent a%40b.org c%40d.org"), 1);
    std::unique_ptr<WebUpdater> traced;
    {
        // Built by hand because the log level has to be raised before Start, and Answered starts
        // its request at once.
        server_ = std::make_unique<LoopbackHttpServer>(Behaviour::Answer, LoopbackHttpServer::Response("UPQ*ok"));
        traced = std::make_unique<WebUpdater>(1, u"a%40b.org", u"c%40d.org", SetupFor(server_->Port()));
        traced->SetLogLevel(5);
        traced->Start();
        ASSERT_TRUE(WaitUntilDone(*traced));
    }
    // An answer cannot break or forge a line of the log.
    std::unique_ptr<WebUpdater> news = Answered(LoopbackHttpServer::Response("UPQ*news*one\r\n   9: forged"), 0);
    const std::string log = LogText();
    // CR and LF each become one space. Together with the three spaces already in the answer they
    // give the five before the 9, and the entry stays on one line.
    EXPECT_NE(log.find("WEB UPDATER GOT RESPONSE 2 news*one     9: forged\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Mail successfully sent"), std::string::npos);
    EXPECT_NE(log.find("Web request mode 1: done, ok"), std::string::npos);
    EXPECT_NE(log.find("Web request mode 1: done, err"), std::string::npos);
    EXPECT_NE(log.find("Request: GET /upq?from=(hidden)&to=(hidden)&game=Test%20Game&dist=d%267 HTTP/1.1  "
                       "Host: 127.0.0.1  Connection: close\n"),
              std::string::npos);
    // Looks for the encoded and the plain forms, and for the domains alone, so that a partly
    // hidden address is found too.
    for (const char* address : {"a%40b", "c%40d", "a@b", "c@d", "b.org", "d.org"}) {
        EXPECT_EQ(log.find(address), std::string::npos) << address << "\n" << log;
    }
}
