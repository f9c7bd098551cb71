/*
 * Fills a cast with text members and keeps them moving, with places and durations drawn from
 * Rand15.
 */
#include "GlidingTexts.h"

#include "BenchScreen.h"
#include "core/Color.h"
#include "core/Format.h"
#include "core/Rand15.h"
#include "core/TextConvert.h"
#include "graphics/Font.h"
#include "sprites/CastMemberText.h"

namespace orvex_bench {

namespace {

constexpr int kWidth = BenchScreen::kWidth;
constexpr int kHeight = BenchScreen::kHeight;

int Coord(int range) { return Rand15::Next() % range; }

} // namespace

GlidingTexts::GlidingTexts(Cast* cast, int count, int firstPriority)
{
    _font = std::make_unique<Font>(TextConvert::FromUtf8(ORVEX_BENCH_DATA_DIR "/fonts/DejaVuSans.ttf"), 14);
    // Seeded before the first place is drawn, so each run starts from the same layout.
    Rand15::Seed(12345);
    for (int i = 0; i < count; ++i) {
        _members.push_back(new CastMemberText(cast, Fmt::Format(u"Member %d", i), _font.get(),
                                              Color(255, 255, 255, 255), Color(255, 255, 0, 255), Color(0, 0, 0, 255),
                                              90, Coord(kWidth - 100), Coord(kHeight - 20), firstPriority + i % 20));
    }
}

GlidingTexts::~GlidingTexts() = default;

void GlidingTexts::Step()
{
    for (CastMember* m : _members) {
        // A member under way keeps its target; the others get a new one and 300 to 999 for the
        // duration. The margins of 100 and 20 keep the starting corner on the screen.
        if (!m->IsMoving())
            m->MoveTo(Coord(kWidth - 100), Coord(kHeight - 20), static_cast<unsigned>(300 + Coord(700)), TT_LINEAR);
    }
}

} // namespace orvex_bench
