/*
 * Runs HttpGet against a server on the loopback interface and compares the bytes in both
 * directions. Perform refuses a request that IsValid rejects; otherwise it connects, sends what
 * RequestText gives and collects the raw answer up to a cap, with the Result telling how it ended.
 * The server either answers or holds the connection in silence, which lets the tests provoke
 * timeouts and cancelling. Cancel is called from another thread than Perform and stays in force
 * for later calls on the same object.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/HttpGet.h"
#include "support/LoopbackHttpServer.h"

using orvex_test::LoopbackHttpServer;

namespace {

// The steady clock is not moved by changes to the system time, so the time limits below hold.
long long ElapsedMs(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since).count();
}

class HttpGetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A proxy of the machine running the tests must not stand between us and 127.0.0.1.
        for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            unsetenv(name);
    }
    // Scheme and timeouts keep their defaults; a test that needs others sets them on the result.
    static HttpGet::Request To(int port, const std::string& target = "/upq?ver=1") {
        HttpGet::Request request;
        request.host = "127.0.0.1";
        request.port = port;
        request.target = target;
        return request;
    }
};

} // namespace

TEST_F(HttpGetTest, SendsExactlyTheRequestAndKeepsTheAnswerAsReceived) {
    const std::string answer = LoopbackHttpServer::Response("UPQ*ok\r\n");
    LoopbackHttpServer server(LoopbackHttpServer::Behaviour::Answer, answer);
    HttpGet get;
    std::string received;
    const HttpGet::Request request = To(server.Port(), "/upq?ver=1.0&game=A%20B");
    EXPECT_EQ(get.Perform(request, received), HttpGet::Result::Done);
    // Requests()[0] exists only once the server has recorded a request, so the wait has to come
    // before it is read.
    ASSERT_TRUE(server.WaitForRequests(1, 2000));
    EXPECT_EQ(server.Requests()[0], "GET /upq?ver=1.0&game=A%20B HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(server.Requests()[0], HttpGet::RequestText(request));
    EXPECT_EQ(received, answer); // status line and headers included
}

TEST_F(HttpGetTest, ChunkedBodiesArriveUndecoded) {
    const std::string answer =
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n6\r\nUPQ*ok\r\n0\r\n\r\n";
    LoopbackHttpServer server(LoopbackHttpServer::Behaviour::Answer, answer);
    HttpGet get;
    std::string received;
    // The chunk size "6", the line breaks and the closing "0" stay in the text, so whoever reads
    // the answer has to undo the chunking.
    EXPECT_EQ(get.Perform(To(server.Port()), received), HttpGet::Result::Done);
    EXPECT_EQ(received, answer);
}

TEST_F(HttpGetTest, KeepsAtMostTheCap) {
    const std::string answer = LoopbackHttpServer::Response(std::string(3000, 'x'));
    LoopbackHttpServer server(LoopbackHttpServer::Behaviour::Answer, answer);
    HttpGet get;
    std::string received;
    EXPECT_EQ(get.Perform(To(server.Port()), received), HttpGet::Result::Capped);
    // The cap of 1024 bytes covers the status line and headers too, so less than 1024 bytes of the
    // body is kept. What was kept is still handed over with Capped.
    EXPECT_EQ(received, answer.substr(0, 1024));
}

TEST_F(HttpGetTest, AnAnswerOfExactlyTheCapIsComplete) {
    // The length's own digits count too: "0" in the empty answer, three digits here.
    const std::string head = LoopbackHttpServer::Response("");
    // With a head of 60 bytes, for example, the body gets 1024 - 60 - 2 = 962 bytes; its
    // three-digit length makes the head 62, and 62 + 962 = 1024.
    const std::string answer = LoopbackHttpServer::Response(std::string(1024 - head.size() - 2, 'y'));
    ASSERT_EQ(answer.size(), 1024u);
    LoopbackHttpServer server(LoopbackHttpServer::Behaviour::Answer, answer);
    HttpGet get;
    std::string received;
    // Reaching the cap is not yet Capped; that takes an answer that goes on beyond it.
    EXPECT_EQ(get.Perform(To(server.Port()), received), HttpGet::Result::Done);
    EXPECT_EQ(received, answer);
}

TEST_F(HttpGetTest, GivesUpOnASilentServerWithinItsTimeout) {
    LoopbackHttpServer server(LoopbackHttpServer::Behaviour::Hold, "");
    HttpGet get;
    HttpGet::Request request = To(server.Port());
    request.totalTimeoutMs = 300;
    std::string received;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(get.Perform(request, received), HttpGet::Result::TimedOut);
    // The lower bound shows that it really waited, with 50 ms of slack below the 300; the upper
    // one leaves room for a slow machine.
    EXPECT_GE(ElapsedMs(start), 250);
    EXPECT_LT(ElapsedMs(start), 2000);
    EXPECT_TRUE(received.empty());
}

TEST_F(HttpGetTest, CancelEndsAWaitAtOnce) {
    LoopbackHttpServer server(LoopbackHttpServer::Behaviour::Hold, "");
    HttpGet get;
    std::string received;
    HttpGet::Result result = HttpGet::Result::Done;
    const auto start = std::chrono::steady_clock::now();
    std::thread worker([&] { result = get.Perform(To(server.Port()), received); });
    // Once the request has arrived the worker is waiting for an answer, so Cancel hits a running
    // Perform and not one that has yet to start.
    ASSERT_TRUE(server.WaitForRequests(1, 2000));
    get.Cancel();
    // The worker writes result and received, so they may be read only after the join.
    worker.join();
    EXPECT_EQ(result, HttpGet::Result::Cancelled);
    EXPECT_LT(ElapsedMs(start), 2000); // the timeouts are 5 s and 10 s
    // Cancelling is lasting: the same object refuses further work, and a new request needs a new
    // HttpGet.
    EXPECT_EQ(get.Perform(To(server.Port()), received), HttpGet::Result::Cancelled);
}

TEST_F(HttpGetTest, ARefusedConnectionFailsToConnect) {
    HttpGet get;
    std::string received;
    EXPECT_EQ(get.Perform(To(LoopbackHttpServer::UnusedPort()), received), HttpGet::Result::ConnectFailed);
    // The Result tells only that connecting failed; the code keeps the underlying error.
    EXPECT_NE(get.GetLastCode(), 0);
}

TEST_F(HttpGetTest, RefusesRequestsThatWouldNotGoOutAsWritten) {
    struct Case {
        const char* scheme;
        const char* host;
        int port;
        const char* target;
    };
    // Each row spoils one field. A space or line break would end the target early or start a
    // header of its own, and a '#' part is not sent to a server at all, so these are refused and
    // not repaired.
    const Case cases[] = {
        {"ftp", "127.0.0.1", 80, "/upq"},          {"file", "127.0.0.1", 80, "/etc/passwd"},
        {"http", "", 80, "/upq"},                  {"http", "a b", 80, "/upq"},
        {"http", "evil\r\nX: 1", 80, "/upq"},      {"http", "user@host", 80, "/upq"},
        {"http", "127.0.0.1", 70000, "/upq"},      {"http", "127.0.0.1", -1, "/upq"},
        {"http", "127.0.0.1", 80, "upq"},          {"http", "127.0.0.1", 80, "/upq?a=b c"},
        {"http", "127.0.0.1", 80, "/upq?a=\r\nX"}, {"http", "127.0.0.1", 80, "/upq?a=b#c"},
        {"http", "127.0.0.1", 80, "/upq?\xC3\xA9"},
    };
    HttpGet get;
    for (const Case& c : cases) {
        HttpGet::Request request;
        request.scheme = c.scheme;
        request.host = c.host;
        request.port = c.port;
        request.target = c.target;
        std::string received;
        EXPECT_FALSE(HttpGet::IsValid(request)) << c.scheme << " " << c.host << " " << c.target;
        // Perform makes the check itself, so a caller that skips IsValid gets BadRequest.
        EXPECT_EQ(get.Perform(request, received), HttpGet::Result::BadRequest) << c.host << c.target;
    }
}
