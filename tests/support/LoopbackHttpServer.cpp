/*
 * Runs one background thread that takes connections one after another, records what each sent, and
 * answers it or keeps it open. The constructor binds and listens before it starts the thread, so
 * the port is known and clients can already queue when it returns. Run waits in short polls and
 * checks TimeLeft between them, which is how Stop or the deadline ends it. Recorded requests reach
 * the test's thread under mutex_, with arrived_ signalling each new one; the list of held
 * connections has no lock, because Stop touches it only after joining the thread.
 */
#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace orvex_test {

namespace {

// Bounds one poll, so a stop or the deadline is noticed within about 20 ms while no connection or
// data comes.
constexpr int kSliceMs = 20;
// Compared before each read of up to 1024 bytes, so a request can grow to 8191 + 1024 = 9215 bytes
// before reading ends.
constexpr size_t kMaxRequestBytes = 8192;

long long NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Port 0 lets the kernel pick a free port, which getsockname then reads back. The caller owns the
// returned descriptor; on -1 the port argument is unchanged.
int ListenOnLoopback(int& port, bool listening) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || (listening && listen(fd, 8) != 0) ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

} // namespace

LoopbackHttpServer::LoopbackHttpServer(Behaviour behaviour, std::string answer, int maxConnections, int lifetimeMs)
    : behaviour_(behaviour), answer_(std::move(answer)), maxConnections_(maxConnections) {
    listenFd_ = ListenOnLoopback(port_, true);
    if (listenFd_ < 0) {
        std::perror("LoopbackHttpServer");
        std::abort();
    }
    deadlineMs_ = NowMs() + lifetimeMs;
    // Started last, since Run reads the descriptor and the deadline without a lock.
    thread_ = std::thread(&LoopbackHttpServer::Run, this);
}

LoopbackHttpServer::~LoopbackHttpServer() { Stop(); }

// The join comes first, because the thread may still be polling the listening socket or adding to
// held_. A second call, such as the destructor's after a test's own, finds nothing left to join or
// close.
void LoopbackHttpServer::Stop() {
    stop_.store(true);
    if (thread_.joinable()) thread_.join();
    for (int fd : held_) close(fd);
    held_.clear();
    if (listenFd_ >= 0) close(listenFd_);
    listenFd_ = -1;
}

bool LoopbackHttpServer::TimeLeft() const { return !stop_.load() && NowMs() < deadlineMs_; }

std::vector<std::string> LoopbackHttpServer::Requests() {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

// The count is tested before any waiting, so requests that came earlier count too, as do
// incomplete ones, which Run also records.
bool LoopbackHttpServer::WaitForRequests(size_t n, int ms) {
    std::unique_lock<std::mutex> lock(mutex_);
    return arrived_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return requests_.size() >= n; });
}

// Searches all the text gathered so far, so an empty line split over two reads is still found. The
// check after the loop covers a last read that completed the request just as the size limit or the
// time ended the loop.
bool LoopbackHttpServer::ReadRequest(int fd, std::string& request) {
    while (TimeLeft() && request.size() < kMaxRequestBytes) {
        if (request.find("\r\n\r\n") != std::string::npos) return true;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, kSliceMs) <= 0) continue;
        char buffer[1024];
        const ssize_t n = recv(fd, buffer, sizeof(buffer), 0);
        if (n <= 0) return false;
        request.append(buffer, static_cast<size_t>(n));
    }
    return request.find("\r\n\r\n") != std::string::npos;
}

void LoopbackHttpServer::Run() {
    for (int served = 0; served < maxConnections_ && TimeLeft();) {
        pollfd p{listenFd_, POLLIN, 0};
        if (poll(&p, 1, kSliceMs) <= 0) continue;
        const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        ++served;
        std::string request;
        const bool complete = ReadRequest(fd, request);
        {
            // Recorded before the answer goes out: a client that has its answer can rely on its
            // request being in the list.
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back(request);
        }
        arrived_.notify_all();
        if (complete && behaviour_ == Behaviour::Hold) {
            held_.push_back(fd); // closed by Stop
            continue;
        }
        if (complete) {
            size_t sent = 0;
            while (sent < answer_.size()) {
                // One send may take only part of the answer, hence the loop. MSG_NOSIGNAL turns a
                // closed peer into an error return instead of a SIGPIPE that would end the test
                // program.
                const ssize_t n = send(fd, answer_.data() + sent, answer_.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<size_t>(n);
            }
        }
        shutdown(fd, SHUT_WR);
        close(fd);
    }
}

std::string LoopbackHttpServer::Response(const std::string& body, const std::string& status) {
    return "HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

int LoopbackHttpServer::UnusedPort() {
    // Bound but never listening: the kernel refuses connections to it while it stays bound,
    // and no other program can take it meanwhile. The socket is left open for the process.
    int port = 0;
    if (ListenOnLoopback(port, false) < 0) return 0;
    return port;
}

} // namespace orvex_test
