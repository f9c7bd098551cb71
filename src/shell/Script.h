#pragma once
// The numbered-state machine behind every flow of screens. A state change is requested with
// a delay in game-time milliseconds and fires once, in a later frame, as one DoState call.
#include <SDL/SDL.h>

#include "core/Debug.h"
#include "sprites/ScreenScript.h"

class GameTime;

class Script : public Debug, public ScreenScript {
public:
    explicit Script(GameTime* gameTime);
    ~Script() override;

    virtual void DoState(int state);
    // Once per frame with the frame's game time: the sub-script's step, then a due change.
    void DoScript(unsigned time) override;
    virtual int GetState();
    virtual int GetPrevState();
    virtual int GetNextState();
    virtual void ChangeState(int state, int delay);
    virtual void ChangeState(int state);
    virtual void ChangeState();
    virtual void ChangeStateLock(bool on);
    virtual void SameState(int delay);
    virtual void SameState();
    virtual void SetState(int state);
    void PositionCursor() override;
    void UserActivity(int x, int y, unsigned ticks) override;
    // The character is the key's unicode value below 128, else 127. True when taken.
    bool KeyDown(SDLKey key, SDLMod mod, char16_t character, bool alphanumeric) override;
    bool KeyUp(SDLKey key, SDLMod mod, char16_t character, bool alphanumeric) override;
    virtual int LoadMenuResources(bool threaded);
    void AdjustPauseTime(unsigned ms) override;
    virtual void SetSubScript(Script* script);

    GameTime* GetGameTime() const { return _gameTime; }
    Script* GetSubScript() const { return _subScript; }

protected:
    int _state = 0;
    int _nextState = 0;
    int _prevState = 0;
    int _delay = 1; // state 0 fires in the first frame
    Uint32 _changeTime = 0;
    Uint32 _lastTime = 0;
    GameTime* _gameTime; // not owned
    bool _changeLock = false;
    Script* _subScript = nullptr; // not owned
};
