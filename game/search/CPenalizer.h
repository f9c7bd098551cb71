#pragma once
// Punishes rapid wrong clicks in a search: a press that nothing in the scene took is reported
// here; a wrong click within the configured time after the previous one counts, and one more
// than allowed deducts time on the screen's timer. The first wrong click after a gap never
// counts. An invisible member of the screen's own cast that never takes a press; its window
// ages only while it is enabled.
#include <memory>

#include "game/search/CPenalizerCfgFile.h"
#include "sprites/CastMember.h"

class CSearchScreen;

class CPenalizer : public CastMember {
public:
    explicit CPenalizer(CSearchScreen* screen);
    ~CPenalizer() override;

    // Count 0, the window expired.
    void Reset();
    // Enabling starts the window afresh from the next frame.
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return _enabled; }
    void WrongClick();
    void ApplyPenalty();

    void Animate(unsigned now) override;
    bool OnPixel(int x, int y) override;
    bool Contains(int x, int y) override;

    int GetCount() const { return _count; }
    unsigned GetElapsed() const { return _elapsed; }
    CPenalizerCfgFile* GetConfig() const { return _config.get(); }

private:
    unsigned PeriodMs() const;

    CSearchScreen* _screen; // not owned
    std::unique_ptr<CPenalizerCfgFile> _config;
    bool _enabled = false;
    bool _resync = false;
    unsigned _reference = 0;
    unsigned _elapsed = 0;
    int _count = 0;
};
