#pragma once
// Usage tracker of the application script: sends tracking queries (web requests of mode 3)
// when a game starts and when a level ends, and times the running level, pauses left out.
//
//   cmd=startgame&id=<player id>&session=<session id>&time=<seconds since 1970>&name=<game name>
//       &var=<variant>&ver=<product version>&api=1
//   cmd=endlevel&id=<player id>&session=<session id>&level=<level>&btime=<level start>&etime=<now>
//       &bscore=<score at the start>&escore=..&blives=..&elives=..&endcause=..&prevtime=..
//       &pausetime=<paused seconds>&misc1=..&misc10=..
#include <array>
#include <string>

#include "core/Debug.h"

class AppScript;
class Framework;

class Tracker : public Debug {
public:
    Tracker(Framework* framework, AppScript* script);
    ~Tracker() override;

    void TrackerStartGame(int variant);
    // A level begins: its number and the score at its start; its clock starts.
    void TrackerLevelStart(int level, int score);
    // Pause: a running level time becomes the seconds since its start; resume: the start
    // second becomes now. The paused span is also kept aside for GetLevelTimeMinusPauses.
    void TrackerLevelPaused(bool paused);
    // The level ends; the values the game knows, then ten values of its own.
    void TrackerLevelEnd(int endScore, int beginLives, int endLives, int endCause, int prevTime,
                         const std::array<int, 10>& misc);
    // Seconds since the level started, without its pauses; 0 when no level runs.
    int GetLevelTimeMinusPauses() const;

    // Current second count (SDL ticks / 1000).
    static int NowSeconds();

    // Running level time in seconds and the second it started at; the pause mode touches both.
    int _levelTime = 0;
    int _levelStartSecond = 0;

private:
    void Send(const std::u16string& query);
    int PlayerId() const;

    Framework* _framework; // not owned
    AppScript* _script;    // not owned
    bool _levelRunning = false;
    int _level = 0;
    int _beginScore = 0;
    int _beginTime = 0;        // seconds since 1970
    int _levelBeginSecond = 0; // NowSeconds at the level's start
    bool _paused = false;
    int _pauseBeginSecond = 0;
    int _pausedSeconds = 0;
};
