/*
 * Runs a short-lived sprite: the constructor starts loop, move and fade together, and the cue of
 * the ended fade has it removed.
 */
#include "game/search/CStoopidParticle.h"

#include <cmath>

#include "sprites/Cast.h"
#include "sprites/CueNumbers.h"

CStoopidParticle::CStoopidParticle(Cast* cast, const std::u16string& imageName, int x, int y, int lifeMs, int direction,
                                   int distance)
    : CastMemberImage(cast, imageName, x, y, kPriority, false)
{
    SetName(u"CStoopidParticle");
    CenterAt(x, y, false);
    Loop(kFrameMs);
    const double angle = direction * 3.14159265358979 / 180.0;
    const int tx = GetX() + static_cast<int>(std::lround(std::cos(angle) * distance));
    // Screen y grows downwards, so the sine is subtracted: direction 90 with distance 40 ends 40
    // pixels higher.
    const int ty = GetY() - static_cast<int>(std::lround(std::sin(angle) * distance));
    // Move and fade share this life, at least 1 ms, and so end together.
    const unsigned life = static_cast<unsigned>(lifeMs > 1 ? lifeMs : 1);
    MoveTo(tx, ty, life, false, 0.0f);
    FadeOut(0, life, this);
}

CStoopidParticle::~CStoopidParticle() = default;

void CStoopidParticle::Cue(CastMember* member, int type, int value)
{
    if (type != CUE_FADE_ENDED) {
        CastMemberImage::Cue(member, type, value);
        return;
    }
    // Never deleted here: the cast deletes it once the frame is over.
    if (Cast* cast = GetCast())
        cast->SafeDelete(this);
}
