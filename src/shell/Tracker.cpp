/*
 * Builds the usage queries and hands them to the framework as web requests, and keeps the clock of
 * the running level. Two time sources are used side by side: calendar seconds for the begin and
 * end stamps in the query, tick seconds for durations and pauses. TrackerLevelStart resets the
 * level's clock, TrackerLevelPaused collects the pauses, and TrackerLevelEnd reports and stops it.
 */
#include "shell/Tracker.h"

#include <algorithm>
#include <ctime>

#include "core/Format.h"
#include "core/StringUtils.h"
#include "core/Ticks.h"
#include "shell/AppScript.h"
#include "shell/ConfigFilePlayers.h"
#include "shell/Framework.h"
#include "shell/WebUpdater.h"

namespace {

int SecondsSince1970() { return static_cast<int>(std::time(nullptr)); }

} // namespace

Tracker::Tracker(Framework* framework, AppScript* script)
    : Debug(u"Tracker"), _framework(framework), _script(script) {}

Tracker::~Tracker() = default;

// Counts from the tick clock, so it must not be mixed with the SecondsSince1970 values; only
// differences between two of its results are meaningful here.
int Tracker::NowSeconds() { return static_cast<int>(Ticks::Now() / 1000); }

int Tracker::PlayerId() const { return _script && _script->_players ? _script->_players->GetCurrentPlayerId() : 0; }

void Tracker::Send(const std::u16string& query) {
    if (_framework) _framework->CreateNewWebUpdater(WebUpdater::kModeTrack, query, u"");
}

void Tracker::TrackerStartGame(int variant) {
    // Send has its own test, but the arguments below already use the framework, so it must be
    // checked before they are evaluated.
    if (!_framework) return;
    Send(Fmt::Format(u"cmd=startgame&id=%d&session=%d&time=%d&name=%s&var=%s&ver=%s&api=1", PlayerId(),
                     _framework->GetSessionId(), SecondsSince1970(), StringUtils::URLEncode(_framework->GetGameName()),
                     Fmt::Format(u"%d", variant), StringUtils::URLEncode(Debug::GetProductVersion())));
}

void Tracker::TrackerLevelStart(int level, int score) {
    _levelRunning = true;
    _level = level;
    _beginScore = score;
    _beginTime = SecondsSince1970();
    _levelBeginSecond = NowSeconds();
    _levelStartSecond = _levelBeginSecond;
    _levelTime = 0;
    _paused = false;
    _pausedSeconds = 0;
}

void Tracker::TrackerLevelPaused(bool paused) {
    if (paused) {
        if (_levelTime > 0) {
            _levelTime = NowSeconds() - _levelStartSecond;
        }
        // A repeated pause must not move the begin second: paused at 10, again at 12 and resumed
        // at 15 adds 5 seconds. A resume without a pause adds none.
        if (_levelRunning && !_paused) {
            _paused = true;
            _pauseBeginSecond = NowSeconds();
        }
    } else {
        _levelStartSecond = NowSeconds();
        if (_paused) {
            _paused = false;
            _pausedSeconds += NowSeconds() - _pauseBeginSecond;
        }
    }
}

int Tracker::GetLevelTimeMinusPauses() const {
    if (!_levelRunning) return 0;
    const int now = NowSeconds();
    // An open pause counts up to now, so the result stands still while paused: begun at 100, 20
    // seconds paused earlier, paused again at 160, now 170 gives 170 - 100 - 30 = 40.
    const int paused = _pausedSeconds + (_paused ? now - _pauseBeginSecond : 0);
    return std::max(0, now - _levelBeginSecond - paused);
}

void Tracker::TrackerLevelEnd(int endScore, int beginLives, int endLives, int endCause, int prevTime,
                              const std::array<int, 10>& misc) {
    // Taken before _paused is cleared below, as a level that ends during a pause still has that
    // open span to add.
    const int pausedSeconds = _pausedSeconds + (_paused ? NowSeconds() - _pauseBeginSecond : 0);
    _levelRunning = false;
    _paused = false;
    if (!_framework) return;
    // The arguments are matched to the format by position alone, so a new field has to go into
    // both lists at the same place.
    Send(Fmt::Format(u"cmd=endlevel&id=%d&session=%d&level=%d&btime=%d&etime=%d&bscore=%d&escore=%d&blives=%d"
                     u"&elives=%d&endcause=%d&prevtime=%d&pausetime=%d&misc1=%d&misc2=%d&misc3=%d&misc4=%d&misc5=%d"
                     u"&misc6=%d&misc7=%d&misc8=%d&misc9=%d&misc10=%d",
                     PlayerId(), _framework->GetSessionId(), _level, _beginTime, SecondsSince1970(), _beginScore,
                     endScore, beginLives, endLives, endCause, prevTime, pausedSeconds, misc[0], misc[1], misc[2],
                     misc[3], misc[4], misc[5], misc[6], misc[7], misc[8], misc[9]));
}
