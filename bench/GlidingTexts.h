#pragma once
// A busy screen's text members gliding about: "Member 0", "Member 1" ... at random places, each
// setting off for another random place whenever it stands still. The members are the cast's;
// the font is the texts' own, so the cast must let its members go first.
#include <memory>
#include <vector>

class Cast;
class CastMember;
class Font;

namespace orvex_bench {

class GlidingTexts {
public:
    // The members' priorities run from firstPriority through firstPriority + 19.
    GlidingTexts(Cast* cast, int count, int firstPriority);
    ~GlidingTexts();

    // Sends each member that stands still on its way again.
    void Step();

private:
    std::unique_ptr<Font> _font;
    std::vector<CastMember*> _members;
};

} // namespace orvex_bench
