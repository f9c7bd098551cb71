#pragma once
// Told of timed effects, animation ends, sound ends and screen fades.
// Cue 11 (sound ended) and cue 14 (music) carry a null member: never dereference it for them.
#include <string>

class CastMember;

class CueListener {
public:
    virtual ~CueListener() = default;

    // Cue 11 (text = the sound's name) and cue 14 (text from the music handler).
    virtual void Cue(CastMember* member, int type, const std::u16string& text) {
        (void)member; (void)type; (void)text;
    }
    // Every other cue.
    virtual void Cue(CastMember* member, int type, int value) {
        (void)member; (void)type; (void)value;
    }
    // Cue points of an animation script (type 13).
    virtual void CuePoint(CastMember* member, int type, int point) {
        (void)member; (void)type; (void)point;
    }
    // A finished sound that was started with a target state, in place of cue 11.
    virtual void ChangeStateSound(int state, int delay) {
        (void)state; (void)delay;
    }
};
