#pragma once
// The stand-alone countdown of the mini-games: it counts down its own time and tells the
// screen (cue 2, once) when it reaches 0.
#include <memory>

#include "game/widgets/CCounterWidget.h"
#include "game/widgets/CGameTimerConfigFile.h"

class CGameTimer : public CCounterWidget {
public:
    explicit CGameTimer(CMZelmyScreen* screen);
    ~CGameTimer() override;

    void Start(int seconds);
    // Clears the time left (0, redrawn).
    void Stop();
    int GetRemaining() const { return _remaining; }
    bool IsStopped() const { return _stopped; }
    void SetCounting(bool counting) { _counting = counting; }
    // A paused timer keeps its time left and sends no cue; it counts again from the next frame
    // on after Pause(false).
    void Pause(bool paused) { _stopped = paused; }
    // The time until the next frame is not counted.
    void Resync() { _resync = true; }
    // Also stops.
    void DeleteObjects() override;

protected:
    int CurrentValue() override { return _remaining; }
    std::u16string TextFor(int value) override { return TimeText(value); }
    int FrameFor(char16_t c) override;
    int AnimationTime() override { return _config->GetAnimationTime(); }
    void Count(unsigned now) override;

private:
    bool _counting = true;
    int _remaining = 0;
    bool _stopped = false;
    std::unique_ptr<CGameTimerConfigFile> _config;
};
