/*
 * Runs a state machine that is driven by the frame time passed to DoScript. ChangeState records a
 * request with the time of the last frame, and a later DoScript call finds it due and runs DoState
 * once. Frame steps, keys and pause shifts are handed to the sub-script first, if one is set.
 */
#include "shell/Script.h"

Script::Script(GameTime* gameTime) : Debug(u"Script"), _gameTime(gameTime) {}

Script::~Script() = default;

void Script::DoState(int) {}

void Script::DoScript(unsigned time) {
    if (_subScript) {
        _subScript->DoScript(time);
    }
    _lastTime = time;
    // Signed: a pause shift can put the change time ahead of the frame's time, and that is
    // "not yet", not a wrapped-around "long ago".
    if (_delay > 0 && static_cast<Sint32>(time - _changeTime) >= _delay) {
        // The request is cleared before DoState runs, so that DoState can itself call ChangeState;
        // clearing it afterwards would wipe the new request.
        _prevState = _state;
        _state = _nextState;
        _changeLock = false;
        _nextState = -1;
        _delay = 0;
        DoState(_state);
    }
}

int Script::GetState() { return _state; }
int Script::GetPrevState() { return _prevState; }
int Script::GetNextState() { return _nextState; }

// The new number shows in GetState at once, while DoState waits for the delay: a request for 500
// ms made after a frame at 2000 fires in the first frame at 2500 or later. A second request
// replaces a pending one and restarts the wait, a locked one is dropped, and a delay of 0 never
// fires.
void Script::ChangeState(int state, int delay) {
    if (_changeLock) {
        return;
    }
    if (state == -1) {
        state = _state + 1;
    }
    _state = state;
    _nextState = state;
    _delay = delay;
    _changeTime = _lastTime;
}

void Script::ChangeState(int state) { ChangeState(state, 1); }
void Script::ChangeState() { ChangeState(_state + 1, 1); }
void Script::ChangeStateLock(bool on) { _changeLock = on; }
void Script::SameState(int delay) { ChangeState(_state, delay); }
void Script::SameState() { SameState(1); }
void Script::SetState(int state) { _state = state; }
void Script::PositionCursor() {}
void Script::UserActivity(int, int, unsigned) {}

bool Script::KeyDown(SDLKey key, SDLMod mod, char16_t character, bool alphanumeric) {
    if (_subScript) {
        _subScript->KeyDown(key, mod, character, alphanumeric);
    }
    return false;
}

bool Script::KeyUp(SDLKey key, SDLMod mod, char16_t character, bool alphanumeric) {
    if (_subScript) {
        _subScript->KeyUp(key, mod, character, alphanumeric);
    }
    return false;
}

int Script::LoadMenuResources(bool) { return 0; }

void Script::AdjustPauseTime(unsigned ms) {
    if (_subScript) {
        _subScript->AdjustPauseTime(ms);
    }
    // Only a pending change moves: one requested at 1000 with delay 500 fires at 1800, not 1500,
    // after a shift of 300.
    if (_delay > 0) {
        _changeTime += ms;
    }
}

void Script::SetSubScript(Script* script) { _subScript = script; }
