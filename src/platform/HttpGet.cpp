/*
 * Runs one GET at a time on a libcurl multi handle and collects the raw answer in the caller's
 * string. Perform checks the request, sets up an easy handle, then alternates between letting
 * libcurl work and waiting. Both the header and the body callback are OnData, which appends to the
 * string through a Sink and stops the transfer at the cap. Cancel may come from another thread: it
 * sets an atomic flag and wakes the wait. That flag is not cleared again, so a cancelled object
 * stays cancelled.
 */
#include "platform/HttpGet.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

namespace {

// Has to run before any other libcurl call here; call_once makes objects constructed at the same
// time on other threads wait until the setup is complete.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Leaves out ":", "@", "/" and line ends, so a host can neither bring its own port or user name
// into the URL nor add a line to the Host header.
bool IsHostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Frees the header list and the easy handle on every way out of Perform.
struct EasyGuard {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    // Set only after curl_multi_add_handle succeeded, so the destructor does not detach a handle
    // that was never attached.
    bool added = false;
    ~EasyGuard() {
        // The order matters: the easy handle leaves the multi handle before it is destroyed, and
        // the header list, which libcurl uses without copying, goes last.
        if (added) curl_multi_remove_handle(multi, easy);
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

} // namespace

struct HttpGet::Sink {
    std::string* out;
    size_t max;
    // Tells a stop at the cap from other write errors, since libcurl reports both as
    // CURLE_WRITE_ERROR.
    bool capped = false;
    const std::atomic<bool>* cancelled;
};

HttpGet::HttpGet() {
    GlobalInit();
    _multi = curl_multi_init();
}

HttpGet::~HttpGet() {
    if (_multi) curl_multi_cleanup(static_cast<CURLM*>(_multi));
}

void HttpGet::Cancel() {
    // The flag is set before the wake-up, so that the woken loop finds it set.
    _cancelled.store(true, std::memory_order_release);
    if (_multi) curl_multi_wakeup(static_cast<CURLM*>(_multi));
}

bool HttpGet::IsValid(const Request& request) {
    if (request.scheme != "http" && request.scheme != "https") return false;
    if (request.host.empty() || !std::all_of(request.host.begin(), request.host.end(), IsHostCharacter)) return false;
    // Port 0 passes because Perform replaces it with the scheme's own.
    if (request.port < 0 || request.port > 65535) return false;
    if (request.target.empty() || request.target[0] != '/') return false;
    // A blank or a control character would end the request line; "#" would cut the target.
    return std::all_of(request.target.begin(), request.target.end(),
                       [](char c) { return c > ' ' && c < 0x7F && c != '#'; });
}

std::string HttpGet::RequestText(const Request& request) {
    return "GET " + request.target + " HTTP/1.1\r\nHost: " + request.host + "\r\nConnection: close\r\n\r\n";
}

// Example with a cap of 1024: 1000 bytes are held and 100 arrive, so 24 are appended, capped is
// set and 24 is returned, which libcurl takes as a write error. An answer that fills the cap
// exactly is not capped, as nothing was refused.
size_t HttpGet::OnData(char* data, size_t size, size_t count, void* sinkPointer) {
    Sink* sink = static_cast<Sink*>(sinkPointer);
    const size_t n = size * count;
    // Returning 0 for a non-empty block also ends the transfer; Perform looks at the flag before
    // the code and so reports Cancelled.
    if (sink->cancelled->load(std::memory_order_acquire)) return 0;
    const size_t room = sink->max - std::min(sink->max, sink->out->size());
    const size_t take = std::min(room, n);
    sink->out->append(data, take);
    if (take < n) sink->capped = true; // taking less than offered ends the transfer
    return take;
}

HttpGet::Result HttpGet::Perform(const Request& request, std::string& received) {
    // Cleared before the checks, so an early return does not leave bytes of an earlier answer.
    received.clear();
    _lastCode = 0;
    if (IsCancelled()) return Result::Cancelled;
    if (!IsValid(request)) return Result::BadRequest;
    CURLM* multi = static_cast<CURLM*>(_multi);
    EasyGuard guard;
    guard.multi = multi;
    guard.easy = curl_easy_init();
    if (!multi || !guard.easy) return Result::InitFailed;
    CURL* easy = guard.easy;

    const int port = request.port ? request.port : (request.scheme == "https" ? 443 : 80);
    const std::string url = request.scheme + "://" + request.host + ":" + std::to_string(port) + request.target;
    // Our own Host (without the port) and Connection; libcurl's Accept is taken out, and it
    // adds nothing else for a GET without a user agent, cookies or compression.
    const std::string host = "Host: " + request.host;
    for (const char* line : {host.c_str(), "Connection: close", "Accept:"}) {
        // On failure the append returns null and leaves the old list as it was; the guard still
        // holds that list and frees it.
        curl_slist* more = curl_slist_append(guard.headers, line);
        if (!more) return Result::InitFailed;
        guard.headers = more;
    }
    Sink sink{&received, request.maxBytes, false, &_cancelled};
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, guard.headers);
    // Without this libcurl would resolve "/../" and "/./" in the path and send a different target.
    curl_easy_setopt(easy, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps chunk sizes in the received bytes instead of decoding them.
    curl_easy_setopt(easy, CURLOPT_HTTP_TRANSFER_DECODING, 0L);
    // Keeps a proxy's answer to CONNECT out of the received bytes, since the header callback
    // stores what it is given.
    curl_easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    // Timeouts must not rely on signals, which are process-wide and unsuited to a program with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    // At least 1 ms, because libcurl reads 0 as its default connect timeout and, for the total
    // below, as no limit.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::max(1, request.connectTimeoutMs)));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(1, request.totalTimeoutMs)));
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HttpGet::OnData);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &sink);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpGet::OnData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) return Result::InitFailed;
    guard.added = true;

    // The multi interface, so that Cancel's wake-up ends the wait at once.
    CURLcode code = CURLE_OK;
    bool finished = false;
    while (!finished) {
        if (IsCancelled()) return Result::Cancelled;
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) return Result::Failed;
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == easy) {
                code = message->data.result;
                finished = true;
            }
        }
        // Nothing is running and no completion message came, so further rounds would wait for
        // nothing.
        if (!finished && running == 0) return Result::Failed;
        // The wait ends on socket activity, on libcurl's own timers, on a wake-up or after one
        // second. A wake-up sent just before the wait is remembered and ends it too.
        if (!finished && curl_multi_poll(multi, nullptr, 0, 1000, nullptr) != CURLM_OK) return Result::Failed;
    }
    _lastCode = static_cast<int>(code);
    if (IsCancelled()) return Result::Cancelled;
    switch (code) {
    case CURLE_OK:
        return Result::Done;
    case CURLE_WRITE_ERROR:
        return sink.capped ? Result::Capped : Result::Failed;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return Result::ResolveFailed;
    case CURLE_COULDNT_CONNECT:
        return Result::ConnectFailed;
    case CURLE_OPERATION_TIMEDOUT: {
        // A connect time of 0 means no connection was made, so a total timeout that runs out
        // during name lookup or connecting counts as ConnectFailed.
        curl_off_t connected = 0;
        curl_easy_getinfo(easy, CURLINFO_CONNECT_TIME_T, &connected);
        return connected > 0 ? Result::TimedOut : Result::ConnectFailed;
    }
    default:
        return Result::Failed;
    }
}

const char* HttpGet::ResultName(Result result) {
    switch (result) {
    case Result::Done: return "done";
    case Result::Capped: return "capped";
    case Result::Cancelled: return "cancelled";
    case Result::BadRequest: return "bad request";
    case Result::InitFailed: return "init failed";
    case Result::ResolveFailed: return "resolve failed";
    case Result::ConnectFailed: return "connect failed";
    case Result::TimedOut: return "timed out";
    case Result::Failed: return "failed";
    }
    return "failed";
}
