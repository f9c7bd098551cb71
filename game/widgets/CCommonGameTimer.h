#pragma once
// The level's time left on the search screens and the map. It counts the time its screen uses
// while it runs and tells the screen (cue 2, once) when no time is left.
#include <memory>

#include "game/widgets/CCounterWidget.h"
#include "game/widgets/CGameTimerConfigFile.h"

class CGameTime;

class CCommonGameTimer : public CCounterWidget {
public:
    CCommonGameTimer(CMZelmyScreen* screen, CGameTime* counter);
    ~CCommonGameTimer() override;

    void Start();
    // The screen commits or discards the used time before.
    void Stop();
    // Only while running with time left: the effect, "AU_TIME_DEDUCTION" and the seconds used.
    void DeductTime(int seconds);
    int GetTimeLeft() const;
    int GetUsed() const { return _used; }
    bool IsStopped() const { return _stopped; }
    void SetCounting(bool counting) { _counting = counting; }
    CGameTime* GetCounter() const { return _counter; }
    void ForgetCounter() { _counter = nullptr; }
    // Also stops and detaches from the counter.
    void DeleteObjects() override;

protected:
    int CurrentValue() override { return GetTimeLeft(); }
    std::u16string TextFor(int value) override { return TimeText(value); }
    int FrameFor(char16_t c) override;
    int AnimationTime() override { return _config->GetAnimationTime(); }
    void Count(unsigned now) override;

private:
    CGameTime* _counter; // not owned, may be null
    bool _counting = true;
    int _used = 0;
    bool _stopped = true;
    std::unique_ptr<CGameTimerConfigFile> _config;
    std::unique_ptr<ConfigFile> _effectConfig;
};
