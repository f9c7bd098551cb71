#pragma once
// The invisible sprite that keeps a screen's playlist going: its states 1 and 2 start the next
// track; every frame while a playlist is set it takes the mixer's end-of-track report and cues
// the script (cue 14), which sends it to state 2 when no track plays.
#include "core/CueListener.h"
#include "sprites/CastMember.h"

class CGameMusic;

class CMusicContoller : public CastMember, public CueListener {
public:
    CMusicContoller(Cast* cast, CGameMusic* music);
    ~CMusicContoller() override;

    void DoState(int state) override;
    void Animate(unsigned now) override;
    // The music is going away.
    void ForgetMusic() { _music = nullptr; }

    using CueListener::Cue;

private:
    CGameMusic* _music; // not owned
};
