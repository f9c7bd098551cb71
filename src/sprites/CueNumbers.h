#pragma once
// Cue numbers shared by every sender and listener.

enum CueNumber : int {
    CUE_MOVE_ENDED = 1,        // a timed move ended (SetMoveCue)
    CUE_TIME = 2,              // a time cue ran out (SetTimeCue)
    CUE_BLINK_ENDED = 3,       // blinking ended (SetBlinkCue)
    CUE_SCALE_ENDED = 4,       // a timed scale ended, to the ScaleTo listener
    CUE_ROTATION_ENDED = 5,    // a timed rotation ended, to the RotateTo listener
    CUE_FADE_ENDED = 6,        // a member fade ended, to the FadeIn/FadeOut listener
    CUE_SCREEN_FADED_IN = 7,   // member null
    CUE_SCREEN_FADED_OUT = 8,  // member null
    CUE_SCREEN_FADED_TO = 9,   // member null
    CUE_DROP_ACCEPTED = 10,    // to the dropped member's own cue listener
    CUE_SOUND_ENDED = 11,      // member null, text = the sound's name
    CUE_FRAME_CYCLE_ENDED = 12,
    CUE_ANIMATION_DONE = 13,   // value = the script's number; also cue points
    CUE_MUSIC = 14             // member null, text from the music handler
};
