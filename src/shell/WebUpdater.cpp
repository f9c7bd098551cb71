/*
 * Builds one HTTP GET in the constructor, sends it on a worker thread and sorts the answer into
 * success, failure or text. OnExecute runs on the worker: it hands the finished request to
 * HttpGet, passes the received bytes to ParseAnswer and publishes the result through Finish. The
 * answer and the success flag are shared under a mutex, while the outcome lives in an atomic cell
 * that others may hold longer than this object. The destructor has to end the transfer before it
 * waits for the worker.
 */
#include "shell/WebUpdater.h"

#include <thread>

#include "core/ConfigFileGame.h"
#include "core/Debug.h"
#include "core/Format.h"
#include "core/StringUtils.h"
#include "core/TextConvert.h"
#include "shell/Framework.h"

namespace {

// Narrow ASCII of a setting; anything else makes it unusable (HttpGet refuses it).
std::string Ascii(const std::u16string& text) {
    std::string out;
    // A character that cannot be used is replaced and not dropped: without its odd letter a host
    // name would still look valid, but name another server.
    for (char16_t c : text) out += (c > 0x20 && c < 0x7F) ? static_cast<char>(c) : '\x01';
    return out;
}

} // namespace

WebUpdater::Setup WebUpdater::Setup::From(Framework& framework) {
    Setup setup;
    setup.settings = WebSettings::Read(framework.GetGameConfig());
    setup.version = Debug::GetProductVersion();
    setup.gameName = framework.GetGameName();
    setup.distributor = Debug::GetProductDistributor();
    return setup;
}

WebUpdater::WebUpdater(int mode, const std::u16string& text1, const std::u16string& text2, const Setup& setup)
    : _mode(mode), _outcome(std::make_shared<std::atomic<Outcome>>(Outcome::Running)) {
    SetName(u"WebUpdater");
    const std::u16string game = StringUtils::URLEncode(setup.gameName);
    const std::u16string dist = StringUtils::URLEncode(setup.distributor);
    std::u16string target;
    // The mode alone picks path and fields: the update check ignores both texts, and a tracking
    // query uses only the first.
    switch (mode) {
    case kModeUpdate:
        target = Fmt::Format(u"%s?ver=%s&game=%s&dist=%s", u"/upq", StringUtils::URLEncode(setup.version), game, dist);
        break;
    case kModeMail:
        target = Fmt::Format(u"%s?from=%s&to=%s&game=%s&dist=%s", u"/upq", EncodeLeftovers(text1),
                             EncodeLeftovers(text2), game, dist);
        break;
    case kModeTrack:
        target = Fmt::Format(u"%s?%s", u"/gametrack/Track", EncodeLeftovers(text1));
        break;
    default:
        return; // no request of that kind: Start fails at once
    }
    const bool tracking = mode == kModeTrack;
    _request.scheme = Ascii(tracking ? setup.settings.trackerScheme : setup.settings.updateScheme);
    _request.host = Ascii(tracking ? setup.settings.trackerHost : setup.settings.updateHost);
    _request.port = tracking ? setup.settings.trackerPort : setup.settings.updatePort;
    _request.target = Ascii(target);
    _request.connectTimeoutMs = setup.connectTimeoutMs;
    _request.totalTimeoutMs = setup.requestTimeoutMs;
    _request.maxBytes = kMaxAnswerBytes;
    // Checked once here; OnExecute sends nothing unless this held.
    _sendable = HttpGet::IsValid(_request);
    if (_sendable) _requestText = HttpGet::RequestText(_request);
}

WebUpdater::~WebUpdater() {
    // The worker uses this object's members: end the transfer and wait for it here.
    Cancel();
    Stop();
    if (std::thread* worker = GetThread()) {
        // A thread cannot join itself, so a destructor that runs on the worker skips the wait.
        if (worker->get_id() != std::this_thread::get_id()) worker->join();
    }
    // A request that was never run would leave its cell at Running for good. Only Running is
    // replaced, so an outcome that Finish already stored stays.
    Outcome running = Outcome::Running;
    _outcome->compare_exchange_strong(running, Outcome::Failed, std::memory_order_acq_rel);
}

std::u16string WebUpdater::GetUpdaterResponse() const {
    std::lock_guard<std::mutex> lock(_answerMutex);
    return _answer;
}

bool WebUpdater::GetSuccess() const {
    std::lock_guard<std::mutex> lock(_answerMutex);
    return _success;
}

void WebUpdater::Cancel() { _http.Cancel(); }

void WebUpdater::OnStop() { _http.Cancel(); }

std::u16string WebUpdater::EncodeLeftovers(const std::u16string& text) {
    std::u16string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        // '%', '&' and '=' pass unchanged: "a%40b" stays as it is, where a full encoding would
        // turn its '%' into "%25" and spoil it.
        if (c <= 0x20 || c >= 0x7F || c == u'#') {
            out += StringUtils::URLEncode(std::u16string(1, c));
        } else {
            out += c;
        }
    }
    return out;
}

bool WebUpdater::ParseAnswer(const std::string& received, std::u16string& answer) {
    answer.clear();
    // Success is looked for first, so it wins when both markers are present.
    if (received.find("UPQ*ok") != std::string::npos) return true;
    if (received.find("UPQ*err") != std::string::npos) return false;
    const size_t marker = received.find("UPQ");
    // The marker and one more character must be there; nothing is read past the end.
    if (marker != std::string::npos && marker + 4 <= received.size()) {
        // "UPQ:new" gives "new"; "UPQ:" is just long enough and gives an empty text; a bare "UPQ"
        // fails the length test.
        answer = TextConvert::FromUtf8(received.substr(marker + 4));
    }
    // False covers a text answer too; the caller tells it from a failure by the text not being
    // empty.
    return false;
}

std::u16string WebUpdater::LoggableRequest() const {
    if (_mode != kModeMail) return TextConvert::WidenSigned(_requestText);
    // The addresses stay out of the log (it is kept with the crash files).
    const std::string& r = _requestText;
    // All from "from=" up to "&game=" is cut out, which takes the recipient with it.
    const size_t from = r.find("from=");
    const size_t game = r.find("&game=");
    if (from == std::string::npos || game == std::string::npos || game < from) return u"(mail request)";
    return TextConvert::WidenSigned(r.substr(0, from) + "from=(hidden)&to=(hidden)" + r.substr(game));
}

void WebUpdater::Finish(bool success, const std::u16string& answer) {
    {
        // Answer and flag are written before the outcome: whoever sees the outcome change with an
        // acquire load finds them already in place.
        std::lock_guard<std::mutex> lock(_answerMutex);
        _success = success;
        _answer = answer;
    }
    _outcome->store(success ? Outcome::Succeeded : Outcome::Failed, std::memory_order_release);
    SetReturnValue(success ? 0 : -1);
}

int WebUpdater::OnExecute() {
    DebugVar2(1, u"Initializing Winsock library.");
    if (!_sendable) {
        if (_mode != kModeUpdate && _mode != kModeMail && _mode != kModeTrack) {
            DebugVar2(0, u"Web request mode %d not sent: there is no such request", _mode);
        } else {
            DebugVar2(0, u"Web request mode %d not sent: no usable host, scheme or port for it in game.cfg", _mode);
        }
        // Even a refused request has to reach Finish, or its outcome would say Running until the
        // object is destroyed.
        Finish(false, u"");
        return -1;
    }
    // These lines only log; Perform does the steps they name, and its result tells which one
    // failed.
    DebugVar2(1, u"Create socket.");
    DebugVar2(1, u"Get DNS of host.");
    DebugVar2(1, u"Request: %s", StringUtils::OneLine(LoggableRequest()));
    DebugVar2(1, u"Connect to updater server.");
    std::string received;
    const HttpGet::Result result = _http.Perform(_request, received);
    switch (result) {
    case HttpGet::Result::InitFailed:
        DebugVar2(0, u"Can't init socket.");
        DebugVar2(0, u"NOT CONNECTED TO INTERNET - Can't Initialize Socket");
        break;
    case HttpGet::Result::ResolveFailed:
        DebugVar2(0, u"DNS failure.");
        DebugVar2(0, u"NOT CONNECTED TO INTERNET - DNS failure");
        break;
    case HttpGet::Result::ConnectFailed:
        DebugVar2(0, u"Socket connect failure.");
        DebugVar2(0, u"NOT CONNECTED TO INTERNET - socket connect fail. Connect() return %d", _http.GetLastCode());
        break;
    case HttpGet::Result::TimedOut:
        DebugVar2(0, u"No answer within %d ms.", _request.totalTimeoutMs);
        break;
    default:
        break;
    }

    bool success = false;
    std::u16string answer;
    const char* kind = "no answer";
    // A capped answer counts as well, since the marker may stand within the bytes that were kept.
    if (result == HttpGet::Result::Done || result == HttpGet::Result::Capped) {
        success = ParseAnswer(received, answer);
        if (success) {
            kind = "ok";
            if (_mode == kModeMail) DebugVar2(0, u"Mail successfully sent");
        } else if (!answer.empty()) {
            kind = "answer";
            // A relay's answer might repeat the addresses: only other answers are logged.
            if (_mode != kModeMail) DebugVar2(0, u"WEB UPDATER GOT RESPONSE 2 %s", StringUtils::OneLine(answer));
        } else if (received.find("UPQ*err") != std::string::npos) {
            kind = "err";
        } else {
            kind = received.find("UPQ") != std::string::npos ? "empty answer" : "no marker";
        }
    }
    DebugVar2(0, u"Web request mode %d: %S, %S (%d bytes)", _mode, HttpGet::ResultName(result), kind,
              static_cast<int>(received.size()));
    Finish(success, answer);
    return success ? 0 : -1;
}
