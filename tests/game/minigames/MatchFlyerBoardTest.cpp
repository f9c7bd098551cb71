// Match the flyer: its configuration, the pets of a round, the cage grid, the stacks of
// flyers, and the flyer and cage members.
#include <gtest/gtest.h>

#include <set>

#include "core/Debug.h"
#include "game/minigames/CCage.h"
#include "game/minigames/CFlyer.h"
#include "game/minigames/CMtfConfigFile.h"
#include "game/minigames/MiniGameTestSupport.h"
#include "game/state/MTF_GameStateData.h"
#include "game/widgets/CCommonDonationBox.h"
#include "game/widgets/CGameTimer.h"
#include "graphics/Font.h"
#include "sprites/Cast.h"
#include "sprites/CastMemberTextImage.h"

using namespace game_test;

namespace {

class MatchFlyerBoardTest : public MiniGameFixture {
protected:
    // The saved round, which NewRound fills in and BuildBoard lays out; SaveRound lets a test
    // supply one of its own.
    MTF_GameStateData* Round() { return state->GetMatchState(); }

    std::vector<std::string> Ids(const std::vector<std::u16string>& ids)
    {
        std::vector<std::string> out;
        for (const auto& id : ids)
            out.push_back(Narrow(id));
        return out;
    }
    // The pet's position in the catalogue, used to check the order in which random pets are
    // appended.
    int CatalogueIndex(const std::string& id) { return pets->FindPet(Wide(id)); }
};

TEST_F(MatchFlyerBoardTest, TheConfigurationReadsEveryKeyAndKeepsRowsAtLeastOne)
{
    {
        // The default constructor reads the match configuration that the fixture provides. The
        // block ends this object's life before the second file is tried.
        CMtfConfigFile config;
        EXPECT_EQ(config.GetLeftStackPos(), FrPoint(170, 380));
        EXPECT_EQ(config.GetRightStackPos(), FrPoint(620, 380));
        EXPECT_EQ(config.GetFlyersOffset(), FrPoint(4, 5));
        EXPECT_EQ(config.GetAnimalImageOffset(), FrPoint(50, 30));
        EXPECT_EQ(config.GetCagesPos(), FrPoint(340, 60));
        EXPECT_EQ(config.GetCagesOffset(), FrPoint(110, 120));
        EXPECT_EQ(config.GetRows(), 2);
        EXPECT_EQ(config.GetAnimalOffset(), FrPoint(20, 20));
        EXPECT_EQ(config.GetTimeRestriction(), 60);
        EXPECT_EQ(config.GetFlyersPerPet(), 1);
        EXPECT_EQ(config.GetDonationsPerSecond(), 10);
        EXPECT_EQ(config.GetTitlePosY(), 100);
        EXPECT_EQ(config.GetTextPosY(), 130);
        EXPECT_EQ(config.GetDescPosY(), 160);
        EXPECT_EQ(config.GetLeftPinPos(), FrPoint(200, 360));
        EXPECT_EQ(config.GetMessageBoxPos(), FrPoint(300, 200));
        EXPECT_EQ(Narrow(config.GetIntroText()), "Match every flyer to the pet in its cage.");
        EXPECT_EQ(Narrow(config.GetGameCompleteText()), "All matched!");
        for (Font* font : {config.GetTitleFont(), config.GetTextFont(), config.GetDescFont(),
                           config.GetMessageBoxFont()}) {
            ASSERT_NE(font, nullptr);
            EXPECT_TRUE(font->IsOpen());
        }
    }
    // A file without the required keys: every number 0, Rows 1, no fonts.
    WriteConfig("cfg/empty.cfg", "[Cages]\nRows=0\n");
    CMtfConfigFile empty(u"cfg/empty.cfg");
    EXPECT_EQ(empty.GetRows(), 1);
    EXPECT_EQ(empty.GetTimeRestriction(), 0);
    EXPECT_EQ(empty.GetDonationsPerSecond(), 0);
    EXPECT_EQ(empty.GetTitleFont(), nullptr);
    EXPECT_EQ(empty.GetLeftStackPos(), FrPoint(0, 0));
}

TEST_F(MatchFlyerBoardTest, TheRoundHasEightNineOrTenPetsByLevel)
{
    // Levels on both sides of each step: 7 still gives eight pets and 8 gives nine, 14 still gives
    // nine and 15 gives ten. Level 40 shows that the count stops growing at ten.
    const std::vector<std::pair<int, int>> table = {{1, 8}, {7, 8}, {8, 9}, {14, 9}, {15, 10}, {40, 10}};
    for (const auto& [level, count] : table)
        EXPECT_EQ(CMatchFlyerScreen::TargetCount(level), count) << "level " << level;
    MakeMatch();
    for (const auto& [level, count] : table) {
        const auto chosen = match->ChoosePets(level);
        EXPECT_EQ(static_cast<int>(chosen.size()), count) << "level " << level;
        // A set drops duplicates, so equal sizes mean that no pet was chosen twice.
        EXPECT_EQ(std::set<std::u16string>(chosen.begin(), chosen.end()).size(), chosen.size());
    }
}

TEST_F(MatchFlyerBoardTest, FoundPetsComeFirstAndAreEnoughOnTheirOwn)
{
    // Twelve found pets for a round of eight: the first eight are taken in the order they were
    // found, and the last four are left out.
    FoundPets({"gus", "fay", "tam", "ned", "ola", "zed", "pip", "kit", "lulu", "bo", "mia", "rex"});
    MakeMatch();
    EXPECT_EQ(Ids(match->ChoosePets(3)),
              (std::vector<std::string>{"gus", "fay", "tam", "ned", "ola", "zed", "pip", "kit"}));
}

TEST_F(MatchFlyerBoardTest, RandomPetsAreNonStoryPetsAppendedLastFirst)
{
    FoundPets({"hero", "kit"});
    MakeMatch();
    // Level 8 asks for nine pets, so two found ones leave seven to be drawn at random.
    const auto chosen = Ids(match->ChoosePets(8));
    ASSERT_EQ(chosen.size(), 9u);
    EXPECT_EQ(chosen[0], "hero"); // a found pet counts whatever it is
    EXPECT_EQ(chosen[1], "kit");
    for (size_t i = 2; i < chosen.size(); ++i) {
        EXPECT_NE(chosen[i], "hero");
        EXPECT_NE(chosen[i], "sidekick");
        EXPECT_NE(chosen[i], "kit");
        // At i = 2 the pet before is the found "kit", whose catalogue position says nothing about
        // the draw.
        if (i > 2) { // the candidates left, in list order, appended from the last
            EXPECT_GT(CatalogueIndex(chosen[i - 1]), CatalogueIndex(chosen[i]));
        }
    }
    // The same seed draws the same pets.
    framework->SeedRandom(12345);
    const auto first = Ids(match->ChoosePets(8));
    // Seeded again because the first choice has already advanced the generator.
    framework->SeedRandom(12345);
    EXPECT_EQ(Ids(match->ChoosePets(8)), first);
}

TEST_F(MatchFlyerBoardTest, FewerPetsThanTheTargetMakeASmallerRound)
{
    // Level 20 asks for ten pets, but the story pet is not drawn, so two remain. They come out as
    // mia, rex because the candidates are appended from the last.
    ReloadCatalogue({{"rex", "Rex", false}, {"mia", "Mia", false}, {"hero", "Hero", true}});
    MakeMatch();
    EXPECT_EQ(Ids(match->ChoosePets(20)), (std::vector<std::string>{"mia", "rex"}));
}

TEST_F(MatchFlyerBoardTest, ANewRoundShufflesTheCagesAndOpensTheIntroBox)
{
    game.script.variant = 2;
    MakeMatch();
    match->NewRound();
    MTF_GameStateData* round = Round();
    EXPECT_EQ(round->state, 2);
    EXPECT_EQ(round->secondsLeft, 120); // twice the time in variant 2
    ASSERT_EQ(round->flyerPets.size(), 8u);
    EXPECT_EQ(round->flyerMatched, std::vector<bool>(8, false));
    // Multisets ignore order but count repeats, so the cages must hold exactly the flyers' pets.
    // The next check then asks for a different order.
    EXPECT_EQ(std::multiset<std::u16string>(round->cagePets.begin(), round->cagePets.end()),
              std::multiset<std::u16string>(round->flyerPets.begin(), round->flyerPets.end()));
    EXPECT_NE(round->cagePets, round->flyerPets);
    EXPECT_EQ(round->cageMatched, std::vector<bool>(8, false));
    ASSERT_EQ(match->GetFlyers().size(), 8u);
    ASSERT_EQ(match->GetCages().size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(match->GetFlyers()[i]->GetPetId(), round->flyerPets[i]);
        EXPECT_FALSE(match->GetFlyers()[i]->IsOpen());
        EXPECT_EQ(match->GetCages()[i]->GetPetId(), round->cagePets[i]);
        // Cage IDs follow the index from 800, so the eighth cage is 807.
        EXPECT_EQ(match->GetCages()[i]->GetID(), 800 + static_cast<int>(i));
    }
    ASSERT_NE(match->GetBubble(), nullptr);
    EXPECT_EQ(match->GetBubble()->GetX(), 150);
    EXPECT_EQ(match->GetBubble()->GetY(), 50);
    EXPECT_EQ(match->GetBubble()->GetPriority(), 7);
    FakeDialogs::Dialog* box = dialogs.Shown(110);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(match->GetMessageBox(), box);
    EXPECT_EQ(Narrow(box->box.text), "Match every flyer to the pet in its cage.");
    EXPECT_EQ(box->box.look, game.script.popup);
    EXPECT_EQ(box->box.cast, match->GetScreenCast());
    // The cast gives the address of the listener base inside the screen, which need not be the
    // address of the screen object itself.
    EXPECT_EQ(box->box.listener, static_cast<DialogListener*>(match.get()));
    EXPECT_EQ(box->box.textPos, FrPoint(30, 20));
    EXPECT_EQ(box->box.verticalJustification, 2);
    EXPECT_TRUE(box->box.centred);
    EXPECT_EQ(box->box.at, FrPoint(300, 200)); // the file's [MessageBox] Pos
    EXPECT_EQ(box->box.fadeInMs, 200);
    ASSERT_NE(box->box.font, nullptr);
}

TEST_F(MatchFlyerBoardTest, TheBoardAndItsWidgetsJoinTheScreensGroupAndLeaveItWhenTakenDown)
{
    // Grouping keeps a record of the members in the screen's group, so joining and leaving can be
    // checked by count and by pointer.
    Grouping<CMatchFlyerScreen> screen(&game.script);
    screen.CreateScreenObjects();
    EXPECT_EQ(screen.grouped.size(), 5u); // background, two pins, clock, box
    EXPECT_TRUE(screen.grouped.count(screen.GetClock()));
    EXPECT_TRUE(screen.grouped.count(screen.GetDonationBox()));
    screen.NewRound();
    ASSERT_EQ(screen.GetFlyers().size(), 8u);
    // The five fixed members stay, and eight flyers and eight cages join them, making 21.
    EXPECT_EQ(screen.grouped.size(), 5u + 8 + 8);
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_TRUE(screen.grouped.count(screen.GetFlyers()[i])) << i;
        EXPECT_TRUE(screen.grouped.count(screen.GetCages()[i])) << i;
    }
    screen.BuildBoard(); // built again: the old board's members left the group
    // Still 21. Had the sixteen old members stayed in the group beside the new ones, there would
    // be 37.
    EXPECT_EQ(screen.grouped.size(), 5u + 8 + 8);
    screen.DeleteScreenObjects();
    EXPECT_TRUE(screen.grouped.empty());
    // Ends the cast's cycle while the local screen still exists; it is destroyed when the test
    // returns.
    manager->GetCast()->EndAnimationCycle();
}

TEST_F(MatchFlyerBoardTest, CagesFillTheGridRowByRow)
{
    struct Case {
        int cages;
        int columns;
    };
    MakeMatch();
    // With two rows, the columns are the cages divided by two and rounded up: nine cages need five
    // columns, three need two, and a single cage still gets one.
    for (const Case c : {Case{8, 4}, Case{9, 5}, Case{10, 5}, Case{3, 2}, Case{1, 1}}) {
        std::vector<std::pair<std::string, bool>> cages;
        for (int i = 0; i < c.cages; ++i)
            cages.push_back({DefaultPets()[static_cast<size_t>(i)].id, false});
        // The round has no flyers, as the grid depends on the cages alone. One screen serves all
        // the cases, so each BuildBoard must also replace the board before it.
        SaveRound({}, cages);
        match->BuildBoard();
        ASSERT_EQ(static_cast<int>(match->GetCages().size()), c.cages);
        for (int i = 0; i < c.cages; ++i) {
            CCage* cage = match->GetCages()[static_cast<size_t>(i)];
            // In the case of nine cages, cage 7 falls in column 2 of row 1, so it lies at x = 340
            // + 220 = 560 and y = 60 + 120 = 180.
            EXPECT_EQ(cage->GetX(), 340 + (i % c.columns) * 110) << c.cages << " cages, cage " << i;
            EXPECT_EQ(cage->GetY(), 60 + (i / c.columns) * 120) << c.cages << " cages, cage " << i;
        }
    }
    // Nine cages in two rows: the second row holds four.
    EXPECT_EQ(match->GetCages()[5]->GetY(), 180);
}

TEST_F(MatchFlyerBoardTest, OneRowWhenTheFileSaysNoRows)
{
    // The section is appended, so its Rows=0 has to win over the Rows=2 read earlier in the file.
    // With two rows the third cage would lie at y = 180 instead of 60.
    WriteConfig("cfg/matchtheflyer.cfg", ReadFile("cfg/matchtheflyer.cfg") + "\n[Cages]\nRows=0\n");
    MakeMatch();
    SaveRound({}, {{"rex", false}, {"mia", false}, {"bo", false}});
    match->BuildBoard();
    ASSERT_EQ(match->GetCages().size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(match->GetCages()[static_cast<size_t>(i)]->GetY(), 60);
}

// Cage steps and rows beyond the bounds (the steps are multiplied by the column and row, which
// overflowed): held to the bound for extents and for lists, with a log line, and the board is
// laid out.
TEST_F(MatchFlyerBoardTest, CageStepsAndRowsBeyondTheBoundsAreHeldToThem)
{
    // The largest and smallest 32-bit integers, so that the row count and both parts of the step
    // lie far outside any usable layout.
    WriteConfig("cfg/matchtheflyer.cfg", ReadFile("cfg/matchtheflyer.cfg") +
                                             "\n[Cages]\nRows=2147483647\nOffset=2147483647,-2147483648\n");
    // Log state is cleared before the screen is made, so the messages searched for below come from
    // this configuration.
    Debug::ResetForTest();
    MakeMatch();
    SaveRound({}, {{"rex", false}, {"mia", false}, {"bo", false}});
    match->BuildBoard();
    ASSERT_EQ(match->GetCages().size(), 3u);
    // Flushed first, so that pending messages are in the log text when it is read.
    Debug::DebugFlush();
    const std::string log = LogText();
    // Rows and each part of the step must be logged on their own, with the number the file asked
    // for and not the one it was held to.
    EXPECT_NE(log.find("asks for 2147483647 [Cages] Rows"), std::string::npos);
    EXPECT_NE(log.find("asks for 2147483647 [Cages] Offset"), std::string::npos);
    EXPECT_NE(log.find("asks for -2147483648 [Cages] Offset"), std::string::npos);
}

TEST_F(MatchFlyerBoardTest, OpenFlyersStackRightAndClosedOnesLeftAtMostThreeStepsDeep)
{
    MakeMatch();
    // Each pair is a pet and whether its flyer has been opened. The closed ones are at indices 0,
    // 2, 4, 6 and 7, the open ones at 1, 3 and 5.
    SaveRound({{"rex", false}, {"mia", true}, {"bo", false}, {"lulu", true}, {"kit", false}, {"pip", true},
               {"zed", false}, {"ola", false}},
              {{"rex", false}});
    match->BuildBoard();
    // Position stops moving after three steps but priority does not: the fourth and fifth closed
    // flyers share (158, 365) with priorities 47 and 46. Closed flyers count down from 50 and open
    // ones up from 60.
    struct Place {
        int x, y, priority;
    };
    // Open 0..2 at RightStackPos - i x (4,5); closed k at LeftStackPos - min(k,3) x (4,5).
    const std::vector<Place> expected = {{170, 380, 50}, {620, 380, 60}, {166, 375, 49}, {616, 375, 61},
                                         {162, 370, 48}, {612, 370, 62}, {158, 365, 47}, {158, 365, 46}};
    ASSERT_EQ(match->GetFlyers().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        CFlyer* flyer = match->GetFlyers()[i];
        EXPECT_EQ(flyer->GetX(), expected[i].x) << "flyer " << i;
        EXPECT_EQ(flyer->GetY(), expected[i].y) << "flyer " << i;
        EXPECT_EQ(flyer->GetPriority(), expected[i].priority) << "flyer " << i;
        EXPECT_EQ(flyer->GetScaleX(), 1.0f);
    }
    // Index 1 is "mia"; the closed "rex" before it is passed over.
    EXPECT_EQ(match->GetCurrent(), 1); // the first open flyer
    EXPECT_EQ(match->GetSelected(), -1);
}

TEST_F(MatchFlyerBoardTest, AFlyersDetailsFollowItsPlaceScalePriorityAndOpenState)
{
    MakeMatch();
    // One closed flyer and no cages, so the details start out hidden.
    SaveRound({{"mia", false}}, {});
    match->BuildBoard();
    CFlyer* flyer = match->GetFlyers()[0];
    EXPECT_EQ(Narrow(flyer->GetName()), "flyer");
    EXPECT_EQ(Narrow(flyer->GetNameLine()->GetText()), "Mia");
    EXPECT_EQ(Narrow(flyer->GetKindLine()->GetText()), "Dog, 2 years");
    EXPECT_EQ(Narrow(flyer->GetDescriptionLine()->GetText()), "Last seen near the park.");
    // Four members, matching the picture and the three lines of text.
    EXPECT_EQ(flyer->GetGroup().size(), 4u);
    for (CastMember* detail : flyer->GetDetails())
        EXPECT_FALSE(detail->IsVisible()); // closed

    // The picture follows at the configured offset of (50, 30), which puts it at (250, 130).
    flyer->Move(200, 100);
    EXPECT_EQ(flyer->GetPicture()->GetX(), 250);
    EXPECT_EQ(flyer->GetPicture()->GetY(), 130);
    CMtfConfigFile* config = match->GetConfig();
    // Measured with the title font because the name is centred: its middle lies at x = 200 + 80 =
    // 280, whatever the font makes of its width.
    const int nameW = config->GetTitleFont()->TextDim(u"Mia").width;
    EXPECT_EQ(flyer->GetNameLine()->GetX(), 200 + 160 / 2 - nameW / 2);
    // Text heights are offsets from the flyer's top at y = 100: the configured 100, 130 and 160
    // give 200, 230 and 260.
    EXPECT_EQ(flyer->GetNameLine()->GetY(), 200);
    EXPECT_EQ(flyer->GetKindLine()->GetY(), 230);
    EXPECT_EQ(flyer->GetDescriptionLine()->GetY(), 260);

    flyer->SetPriority(33);
    // Different factors for the two axes, so that exchanging them would be noticed.
    flyer->SetScale(0.5f, 0.25f);
    for (CastMember* detail : flyer->GetDetails()) {
        EXPECT_EQ(detail->GetPriority(), 33);
        EXPECT_EQ(detail->GetScaleX(), 0.5f);
        EXPECT_EQ(detail->GetScaleY(), 0.25f);
    }

    flyer->Open(true);
    for (CastMember* detail : flyer->GetDetails())
        EXPECT_TRUE(detail->IsVisible());
    // Cue 2 hides the details and cue 1 shows them again, both without a call to Open or Close.
    flyer->CuePoint(2);
    for (CastMember* detail : flyer->GetDetails())
        EXPECT_FALSE(detail->IsVisible());
    flyer->CuePoint(1);
    for (CastMember* detail : flyer->GetDetails())
        EXPECT_TRUE(detail->IsVisible());
    // The details were made visible just before, so this shows that Hide reaches them and not only
    // the card.
    flyer->Hide();
    for (CastMember* detail : flyer->GetDetails())
        EXPECT_FALSE(detail->IsVisible());
}

// An unread flyer lies face down: its card shows the back (frame 0) until it turns over.
TEST_F(MatchFlyerBoardTest, AClosedFlyerShowsItsBackAndAnOpenOneItsFront)
{
    MakeMatch();
    SaveRound({{"mia", false}, {"rex", true}}, {});
    match->BuildBoard();
    CFlyer* closed = match->GetFlyers()[0];
    CFlyer* open = match->GetFlyers()[1];
    ASSERT_EQ(closed->GetNumFrames(), 2);
    EXPECT_EQ(closed->GetFrame(), 0);
    EXPECT_EQ(open->GetFrame(), 1);

    // The cue alone changes the face; the flyer has not been opened.
    closed->CuePoint(1); // halfway through turning over
    EXPECT_EQ(closed->GetFrame(), 1);
    closed->CuePoint(2);
    EXPECT_EQ(closed->GetFrame(), 0);
    // No frame runs between the call and the check, so with true the card must change at once.
    open->Close(true);
    EXPECT_EQ(open->GetFrame(), 0);
    open->Open(true);
    EXPECT_EQ(open->GetFrame(), 1);
}

TEST_F(MatchFlyerBoardTest, ACageHidesItsAnimalBehindItsFront)
{
    MakeMatch();
    // The first cage is still unmatched and stays closed; the second is matched, so it is built
    // already open.
    SaveRound({}, {{"rex", false}, {"mia", true}});
    match->BuildBoard();
    CCage* closed = match->GetCages()[0];
    CCage* open = match->GetCages()[1];
    EXPECT_EQ(Narrow(closed->GetName()), "cage");
    // Frame 1 of the front is the closed cage.
    EXPECT_EQ(closed->GetFront()->GetFrame(), 1);
    EXPECT_EQ(closed->GetFront()->GetX(), closed->GetX());
    EXPECT_EQ(Narrow(closed->GetAnimal()->GetName()), "animal");
    // The animal sits at the cage's position plus the configured offset of (20, 20).
    EXPECT_EQ(closed->GetAnimal()->GetX(), closed->GetX() + 20);
    EXPECT_EQ(closed->GetAnimal()->GetY(), closed->GetY() + 20);
    EXPECT_FALSE(closed->GetAnimal()->IsVisible());
    EXPECT_TRUE(closed->AllowClicks());
    EXPECT_TRUE(open->IsOpen());
    EXPECT_TRUE(open->GetAnimal()->IsVisible());
    EXPECT_EQ(open->GetAnimal()->GetScaleX(), 1.0f);

    // The cage passes its priority on to both parts, so front and animal stay on the same level.
    closed->SetPriority(20);
    EXPECT_EQ(closed->GetFront()->GetPriority(), 20);
    EXPECT_EQ(closed->GetAnimal()->GetPriority(), 20);
    // Closing hides the animal at once, while hiding the cage takes the front away as well.
    open->Close(true);
    EXPECT_FALSE(open->GetAnimal()->IsVisible());
    open->Hide();
    EXPECT_FALSE(open->GetFront()->IsVisible());
}

} // namespace
