#pragma once
// The sparkle shown where an item was found: centred on its point, it loops its frames every
// 50 ms, flies out along its direction and fades out over its life, and then leaves its cast,
// which deletes it at the end of the frame.
#include <string>

#include "sprites/CastMemberImage.h"

class CStoopidParticle : public CastMemberImage {
public:
    static constexpr int kPriority = 40;
    static constexpr int kFrameMs = 50;

    // direction in degrees (0 to the right, counter-clockwise); distance in pixels.
    CStoopidParticle(Cast* cast, const std::u16string& imageName, int x, int y, int lifeMs, int direction,
                     int distance);
    ~CStoopidParticle() override;

    void Cue(CastMember* member, int type, int value) override;
    using CastMemberImage::Cue;
};
