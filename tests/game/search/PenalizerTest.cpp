// The wrong-click penalizer on its own, its window driven frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "game/search/CPenalizer.h"
#include "game/search/SearchTestSupport.h"
#include "game/widgets/CCommonGameTimer.h"

using namespace search_test;

namespace {

// Drives the penalizer's own Animate with a private clock, so no screen frames add to what the
// tests measure. WrongClick counts a click only when it follows another within the window; the
// click that goes past the accepted number charges the time widget and empties the run. After
// enabling, a frame has to pass before the window is counted.
class PenalizerTest : public SearchFixture {
protected:
    void SetUp() override
    {
        SearchFixture::SetUp();
        screen = std::make_unique<CSearchScreen>(&search);
        screen->CreateScreenObjects();
        penalizer = screen->GetPenalizer();
        ASSERT_NE(penalizer, nullptr);
        sounds.clear();
    }
    // Frames of 16 ms up to ms later.
    void Age(unsigned ms)
    {
        // Runs whole frames, so the time is rounded up: Age(500) makes 32 frames, 512 ms.
        for (unsigned t = 0; t < ms; t += 16) {
            now += 16;
            penalizer->Animate(now);
        }
    }
    int Sounds() { return static_cast<int>(std::count(sounds.begin(), sounds.end(), "AU_WRONG_ITEM")); }

    CPenalizer* penalizer = nullptr;
    unsigned now = 50000;
};

TEST_F(PenalizerTest, ItIsAnInvisibleMemberThatNeverTakesAPress)
{
    EXPECT_EQ(penalizer->GetCast(), screen->GetScreenCast());
    EXPECT_FALSE(penalizer->IsVisible());
    EXPECT_FALSE(penalizer->Contains(0, 0));
    EXPECT_FALSE(penalizer->OnPixel(0, 0));
    EXPECT_FALSE(penalizer->IsEnabled());
    EXPECT_EQ(penalizer->GetElapsed(), 2000u);
}

TEST_F(PenalizerTest, SevenRapidClicksCostSixtySecondsOnTheSeventh)
{
    screen->GetTimeLeftWidget()->Start();
    penalizer->SetEnabled(true);
    Age(16);
    for (int i = 1; i <= 7; ++i) {
        penalizer->WrongClick();
        if (i < 7) {
            // Click 1 only opens the run, so clicks 1 to 6 leave 0 to 5; the seventh is charged
            // and resets the count, which is checked after the loop.
            EXPECT_EQ(penalizer->GetCount(), i - 1) << i;
        }
        Age(500);
    }
    EXPECT_EQ(Sounds(), 6);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "AU_TIME_DEDUCTION"), 1);
    // Exactly 60000, since no screen frame runs here to add playing time.
    EXPECT_EQ(screen->GetTimeLeftWidget()->GetUsed(), 60000);
    EXPECT_EQ(penalizer->GetCount(), 0);
}

TEST_F(PenalizerTest, TheFirstClickAfterAPauseOnlyPlaysTheSound)
{
    penalizer->SetEnabled(true);
    Age(16);
    penalizer->WrongClick();
    Age(1000);
    penalizer->WrongClick();
    EXPECT_EQ(penalizer->GetCount(), 1);
    // A gap of two seconds empties the run.
    Age(2100);
    // The 2112 ms without a click empty the run in the frames themselves, before the next click.
    EXPECT_EQ(penalizer->GetCount(), 0);
    penalizer->WrongClick();
    EXPECT_EQ(penalizer->GetCount(), 0);
    EXPECT_EQ(Sounds(), 3);
}

TEST_F(PenalizerTest, ADisabledPenalizerIgnoresClicksAndDoesNotAge)
{
    penalizer->WrongClick();
    EXPECT_EQ(Sounds(), 0);
    penalizer->SetEnabled(true);
    Age(16);
    penalizer->WrongClick();
    Age(160);
    const unsigned elapsed = penalizer->GetElapsed();
    penalizer->SetEnabled(false);
    Age(5000);
    EXPECT_EQ(penalizer->GetElapsed(), elapsed);
    penalizer->WrongClick();
    EXPECT_EQ(Sounds(), 1);
    // Enabling again starts from an expired window, counted from the next frame.
    penalizer->SetEnabled(true);
    EXPECT_EQ(penalizer->GetElapsed(), 2000u);
    Age(16);
    penalizer->WrongClick();
    Age(16);
    penalizer->WrongClick();
    // This would be 2 if the click made before the pause still belonged to the run.
    EXPECT_EQ(penalizer->GetCount(), 1);
}

TEST_F(PenalizerTest, ThePenaltyWithoutATimerOnlyStartsOver)
{
    // This takes away the time widget and the fixture's penalizer, so the test makes one of its
    // own.
    screen->DeleteScreenObjects();
    auto* alone = new CPenalizer(screen.get());
    alone->SetEnabled(true);
    for (int i = 0; i < 7; ++i)
        alone->WrongClick();
    EXPECT_EQ(alone->GetCount(), 0);
}

TEST_F(PenalizerTest, ItsFileSetsTheRules)
{
    WriteFile("cfg/penalty.cfg",
              "[Main]\nAcceptableWrongClickPeriod=0.5\nAcceptableWrongClicksCount=1\nPenaltyTimeValue=7\n");
    std::filesystem::remove("cfg/penalty.cfge");
    screen->DeleteScreenObjects();
    // The deleted members leave the cast here, before the new set joins it; the penalizer pointer
    // has to be fetched again afterwards.
    screen->GetScreenCast()->EndAnimationCycle();
    screen->CreateScreenObjects();
    penalizer = screen->GetPenalizer();
    screen->GetTimeLeftWidget()->Start();
    penalizer->SetEnabled(true);
    Age(16);
    EXPECT_EQ(penalizer->GetElapsed(), 500u);
    penalizer->WrongClick();
    Age(16);
    penalizer->WrongClick();
    Age(16);
    // With one click accepted the count runs 0, 1, 2, and 2 is past the limit: 7 s are charged.
    penalizer->WrongClick();
    EXPECT_EQ(screen->GetTimeLeftWidget()->GetUsed(), 7000);
}

} // namespace
