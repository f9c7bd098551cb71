#pragma once
// A small HTTP server for the tests of web requests: it listens on 127.0.0.1 on a free port,
// serves at most a given number of connections and stops by itself after a given time. Each
// connection's request is kept byte for byte (up to and including its empty line); the server
// then either sends its answer and closes, or holds the connection open without a word.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace orvex_test {

class LoopbackHttpServer {
public:
    enum class Behaviour { Answer, Hold };

    LoopbackHttpServer(Behaviour behaviour, std::string answer, int maxConnections = 4, int lifetimeMs = 15000);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int Port() const { return port_; }
    std::vector<std::string> Requests();
    // True once n requests have arrived; false when ms passed first.
    bool WaitForRequests(size_t n, int ms);
    // Closes every connection and stops listening.
    void Stop();

    // An answer with a status line, a length and the body.
    static std::string Response(const std::string& body, const std::string& status = "200 OK");
    // A port on 127.0.0.1 that nobody listens on (a connection to it is refused).
    static int UnusedPort();

private:
    void Run();
    // Reads one request up to its empty line; false when the peer or the time gave out first.
    bool ReadRequest(int fd, std::string& request);
    bool TimeLeft() const;

    Behaviour behaviour_;
    std::string answer_;
    int maxConnections_;
    int listenFd_ = -1;
    int port_ = 0;
    std::vector<int> held_;
    std::atomic<bool> stop_{false};
    long long deadlineMs_ = 0;
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

} // namespace orvex_test
