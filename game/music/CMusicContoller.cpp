/*
 * Links the sprite's states and frames to the music: states 1 and 2 pull the next playlist entry,
 * and Animate polls for an ended track.
 */
#include "game/music/CMusicContoller.h"

#include "game/music/CGameMusic.h"

CMusicContoller::CMusicContoller(Cast* cast, CGameMusic* music) : CastMember(cast, 0, 0, 1), _music(music)
{
    SetName(u"CMusicContoller");
}

CMusicContoller::~CMusicContoller()
{
    if (_music && _music->GetController() == this)
        _music->ForgetController();
}

void CMusicContoller::DoState(int state)
{
    if ((state == 1 || state == 2) && _music)
        _music->PlaylistStep();
}

void CMusicContoller::Animate(unsigned now)
{
    CastMember::Animate(now);
    if (!_music)
        return;
    CueListener* script = _music->GetScript();
    // Taken before the script is tested, so an ended track is dropped even when there is no script
    // to cue.
    const bool finished = _music->TakeFinished();
    if (script && (finished || _music->HasPlaylist()))
        script->Cue(this, CGameMusic::kMusicCue, std::u16string());
}
