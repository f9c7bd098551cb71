#pragma once
// One HTTP/1.1 GET over libcurl that puts exactly this on the wire:
//
//   GET <target> HTTP/1.1\r\n
//   Host: <host>\r\n
//   Connection: close\r\n
//   \r\n
//
// and keeps the answer's bytes as they arrive (status line, headers and body, chunked bodies
// not decoded), at most a cap. libcurl gives the timeouts, proxies from the environment
// (http_proxy, https_proxy, no_proxy) and HTTPS with the system's certificates; redirects are
// not followed. Cancel, from any thread, ends a running Perform within a few milliseconds.
#include <atomic>
#include <cstddef>
#include <string>

class HttpGet {
public:
    enum class Result {
        Done,          // the server closed or the answer was complete
        Capped,        // the cap was reached; the bytes up to it are kept
        Cancelled,     // Cancel was called
        BadRequest,    // scheme, host, port or target not acceptable (nothing was sent)
        InitFailed,    // libcurl could not be set up
        ResolveFailed, // the host (or the proxy) has no address
        ConnectFailed, // refused, unreachable, or no connection within the connect timeout
        TimedOut,      // connected, but the whole request took longer than its timeout
        Failed,        // any other transfer error (TLS, a broken connection, ...)
    };

    struct Request {
        std::string scheme = "http"; // "http" or "https"
        std::string host;            // a name or an IPv4 address: letters, digits, "-" and "."
        int port = 0;                // 0: the scheme's own (80 or 443)
        std::string target;          // "/path?query", printable ASCII without blanks
        int connectTimeoutMs = 5000;
        int totalTimeoutMs = 10000;
        size_t maxBytes = 1024;
    };

    HttpGet();
    ~HttpGet();
    HttpGet(const HttpGet&) = delete;
    HttpGet& operator=(const HttpGet&) = delete;

    // Sends the request and receives until the server closes, the cap, a timeout or Cancel.
    // The received bytes are in `received` whatever the result. One Perform at a time.
    Result Perform(const Request& request, std::string& received);
    // Makes the running Perform end as Cancelled, and every later one at once.
    void Cancel();
    bool IsCancelled() const { return _cancelled.load(std::memory_order_acquire); }

    // The bytes Perform sends for the request.
    static std::string RequestText(const Request& request);
    // True when Perform would send the request (the checks of BadRequest).
    static bool IsValid(const Request& request);
    // The libcurl code of the last Perform (0 when none ran), for the log.
    int GetLastCode() const { return _lastCode; }
    static const char* ResultName(Result result);

private:
    struct Sink;
    static size_t OnData(char* data, size_t size, size_t count, void* sink);

    void* _multi = nullptr; // CURLM*, made on the constructing thread so Cancel can wake it
    std::atomic<bool> _cancelled{false};
    int _lastCode = 0;
};
