#pragma once
// One web request on a thread of its own: the update and news check (mode 0), the
// tell-a-friend mail relay (mode 1) or a tracking query (mode 3). One HTTP/1.1 GET:
//
//   mode 0  GET /upq?ver=<version>&game=<game>&dist=<distributor> HTTP/1.1
//   mode 1  GET /upq?from=<sender>&to=<recipient>&game=<game>&dist=<distributor> HTTP/1.1
//   mode 3  GET /gametrack/Track?<query> HTTP/1.1
//
// then "Host: <host>", "Connection: close" and an empty line; modes 0 and 1 go to the update
// server, mode 3 to the tracking server (WebSettings). Version, game and distributor are
// URL-encoded here; the addresses and the query come encoded from their callers, and only
// what could never stand in a query (blanks, controls, "#", non-ASCII) is encoded on top.
//
// At most 1024 bytes of the answer are kept, headers included. "UPQ*ok" anywhere in them is a
// success; "UPQ*err" leaves the answer empty; otherwise the answer is the text after the first
// "UPQ" and one more character. Connecting gives up after 5 s, the whole request after 10 s.
//
// Everything the worker needs is copied when the object is made. The main thread reads the
// answer once IsRunning turned false. Stop, Kill, Cancel and the destructor end a running
// transfer within milliseconds; the destructor waits for the worker.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "core/Thread.h"
#include "platform/HttpGet.h"
#include "shell/WebSettings.h"

class Framework;

class WebUpdater : public Thread {
public:
    enum Mode { kModeUpdate = 0, kModeMail = 1, kModeTrack = 3 };
    enum class Outcome { Running, Succeeded, Failed };
    // Shared with whoever wants the outcome after the request object is gone.
    using OutcomeCell = std::shared_ptr<const std::atomic<Outcome>>;

    static constexpr int kConnectTimeoutMs = 5000;
    static constexpr int kRequestTimeoutMs = 10000;
    static constexpr size_t kMaxAnswerBytes = 1024;

    // What the request is made of, copied from the application object at creation.
    struct Setup {
        WebSettings settings;
        std::u16string version;
        std::u16string gameName;
        std::u16string distributor;
        int connectTimeoutMs = kConnectTimeoutMs;
        int requestTimeoutMs = kRequestTimeoutMs;

        // The settings of its "game.cfg", the product version and distributor, its game name.
        static Setup From(Framework& framework);
    };

    // Not started: Start sends the request.
    WebUpdater(int mode, const std::u16string& text1, const std::u16string& text2, const Setup& setup);
    ~WebUpdater() override;

    // The answer (empty until one arrived, and for "ok" and "err").
    std::u16string GetUpdaterResponse() const;
    // True when the answer held "UPQ*ok".
    bool GetSuccess() const;
    int GetMode() const { return _mode; }
    OutcomeCell GetOutcome() const { return _outcome; }
    // The bytes the request sends (empty for a mode that sends nothing).
    const std::string& GetRequestText() const { return _requestText; }
    // Ends a running transfer (the request fails); every later Start fails at once.
    void Cancel();

    // The answer of received bytes: true for "UPQ*ok"; `answer` as above.
    static bool ParseAnswer(const std::string& received, std::u16string& answer);
    // Percent-encodes what may not stand in a query, keeping encodings already made.
    static std::u16string EncodeLeftovers(const std::u16string& text);

    int OnExecute() override;
    void OnStop() override;

private:
    // The request without the addresses, for the log.
    std::u16string LoggableRequest() const;
    void Finish(bool success, const std::u16string& answer);

    const int _mode;
    HttpGet::Request _request;
    std::string _requestText;
    bool _sendable = false;
    HttpGet _http;

    mutable std::mutex _answerMutex;
    std::u16string _answer; // guarded by _answerMutex
    bool _success = false;  // guarded by _answerMutex
    std::shared_ptr<std::atomic<Outcome>> _outcome;
};
