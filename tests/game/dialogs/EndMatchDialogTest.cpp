// The result dialog: its buttons per type, its place, and the owner's next state per press.
#include <gtest/gtest.h>

#include <memory>

#include "core/ConfigFile.h"
#include "dialogs/DialogItem.h"
#include "game/GameScreenSupport.h"
#include "game/dialogs/EndMatchDialog.h"
#include "game/screens/CMZelmyScreen.h"
#include "sprites/Cast.h"

using namespace game_test;

namespace {

constexpr int kDialogId = 120;

// Records its states and when they came.
class OwnerScreen : public CMZelmyScreen {
public:
    OwnerScreen(GameScriptLink* script, AnimationManager* clock) : CMZelmyScreen(script), _clock(clock) {}
    void DoState(int state) override
    {
        states.push_back(state);
        times.push_back(_clock->GetCurTime());
    }
    std::vector<int> states;
    std::vector<unsigned> times;

private:
    AnimationManager* _clock;
};

const char* kDescription =
    "[dialog]\ncontrols=end_controls\ntext=0\n"
    "[end_controls]\n1=end_bg\n"
    "[end_bg]\ntype=background\nimg=tiles.bmp\ntilecols=3\ntilerows=3\n"
    "[okbutton]\ntype=button\npos=10,40\nimg=button.bmp\n"
    "[cancelbutton]\ntype=button\npos=60,40\nimg=button.bmp\n"
    "[nextbutton]\ntype=button\npos=110,40\nimg=button.bmp\n";

class EndMatchDialogTest : public GameScreenFixture {
protected:
    void SetUp() override
    {
        GameScreenFixture::SetUp();
        SaveStrip("button.bmp", 4, 40, 20);
        SaveStrip("tiles.bmp", 3, 32, 96);
        WriteFile("dend.cfg", kDescription);
        WriteFile("dbare.cfg", std::string(kDescription).substr(0, std::string(kDescription).find("[cancelbutton]")));
        config = std::make_unique<ConfigFile>(u"dend.cfg");
        bare = std::make_unique<ConfigFile>(u"dbare.cfg");
        owner = std::make_unique<OwnerScreen>(&script, manager.get());
        owner->SetScreenActive(true); // in the main cast, so its state changes run
        Frame();                      // its first state
        owner->states.clear();
        owner->times.clear();
    }
    void TearDown() override
    {
        Cast* cast = manager->GetCast();
        for (EndMatchDialog* d : dialogs) {
            if (cast->Contains(d))
                cast->Remove(d, false);
        }
        cast->EndAnimationCycle();
        for (EndMatchDialog* d : dialogs)
            delete d;
        owner->SetScreenActive(false);
        cast->EndAnimationCycle();
        owner.reset();
        GameScreenFixture::TearDown();
    }
    EndMatchDialog* Make(int type, ConfigFile* description = nullptr)
    {
        ConfigFile* c = description ? description : config.get();
        auto* d = new EndMatchDialog(type, owner.get(), c, manager->GetCast(), kDialogId, nullptr, nullptr);
        d->Init(c, u"dialog");
        dialogs.push_back(d);
        return d;
    }
    std::vector<int> ButtonIds(EndMatchDialog* d)
    {
        std::vector<int> ids;
        for (DialogItem* item : d->GetButtons())
            ids.push_back(item->GetID());
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    std::unique_ptr<ConfigFile> config, bare;
    std::unique_ptr<OwnerScreen> owner;
    std::vector<EndMatchDialog*> dialogs;
};

TEST_F(EndMatchDialogTest, EachTypeHasItsButtons)
{
    struct Case { int type; ConfigFile* description; std::vector<int> ids; };
    const Case cases[] = {
        {1, config.get(), {1}},   {2, config.get(), {1, 2}}, {3, config.get(), {1}}, {4, config.get(), {1}},
        {5, config.get(), {1}},   {6, config.get(), {1, 3}},
        {2, bare.get(), {1}},     // no "cancelbutton" section: OK alone
        {6, bare.get(), {1}},
    };
    for (const Case& c : cases) {
        EndMatchDialog* d = Make(c.type, c.description);
        EXPECT_EQ(ButtonIds(d), c.ids) << "type " << c.type;
        EXPECT_EQ(d->GetName(), u"EndMatchDialog");
    }
}

TEST_F(EndMatchDialogTest, ShowsCentredRightOfThePanelOver200Ms)
{
    EndMatchDialog* d = Make(1);
    d->Show(0, 0, -1, -1, false);
    EXPECT_EQ(d->GetX() + d->GetW() / 2, 475);
    EXPECT_EQ(d->GetY() + d->GetH() / 2, 300);
    EXPECT_EQ(d->GetFadeInTime(), 200);
    EXPECT_EQ(manager->GetCast()->GetDialog(), d);
}

TEST_F(EndMatchDialogTest, APressMovesTheOwnerByTypeControlAndScreen)
{
    struct Case { int control, type, screen, state; unsigned delay; };
    const Case cases[] = {
        {1, 1, 3, 12, 1},   {1, 2, 3, 11, 500}, {1, 3, 5, 9, 500},  {1, 4, 5, 10, 500},
        {1, 5, 6, 10, 500}, {1, 6, 6, 9, 500},  {2, 2, 3, 15, 500}, {3, 6, 6, 11, 500},
        // Anything else leaves the owner alone.
        {2, 1, 3, -1, 0},   {1, 1, 5, -1, 0},   {1, 3, 3, -1, 0},   {3, 5, 6, -1, 0},
        {2, 2, 2, -1, 0},   {4, 2, 3, -1, 0},
    };
    for (const Case& c : cases) {
        owner->states.clear();
        owner->times.clear();
        owner->SetState(0);
        script.screenType = c.screen;
        EndMatchDialog* d = Make(c.type);
        sounds.clear();
        const unsigned pressed = manager->GetCurTime();
        d->DialogButtonClicked(kDialogId, c.control, 0);
        EXPECT_EQ(sounds, std::vector<std::string>{"AU_DIALOG_SELECT"});
        for (int i = 0; i < 60; ++i)
            Frame(10);
        const std::string what = "control " + std::to_string(c.control) + " type " + std::to_string(c.type) +
                                 " screen " + std::to_string(c.screen);
        if (c.state < 0) {
            EXPECT_TRUE(owner->states.empty()) << what;
            continue;
        }
        ASSERT_EQ(owner->states, std::vector<int>{c.state}) << what;
        EXPECT_GE(owner->times[0] - pressed, c.delay) << what;
        EXPECT_LT(owner->times[0] - pressed, c.delay + 10) << what;
    }
}

TEST_F(EndMatchDialogTest, PressingOkTwiceOnAWonSearchMovesTheOwnerOnce)
{
    script.screenType = GameScriptLink::kSearchScreen;
    EndMatchDialog* d = Make(1);
    d->DialogButtonClicked(kDialogId, 1, 0);
    Frame(10);
    d->DialogButtonClicked(kDialogId, 1, 0);
    Frame(10);
    Frame(10);
    EXPECT_EQ(owner->states, std::vector<int>{12});
}

TEST_F(EndMatchDialogTest, AnotherDialogsPressOrNoOwnerOnlyStopsTheSoundsAndPlaysTheSelection)
{
    script.screenType = GameScriptLink::kSearchScreen;
    EndMatchDialog* d = Make(1);
    d->DialogButtonClicked(kDialogId + 1, 1, 0);
    d->ForgetOwner();
    d->DialogButtonClicked(kDialogId, 1, 0);
    Frame(10);
    EXPECT_TRUE(owner->states.empty());
    EXPECT_EQ(sounds, (std::vector<std::string>{"AU_DIALOG_SELECT", "AU_DIALOG_SELECT"}));
}

TEST_F(EndMatchDialogTest, ClickingOkClosesTheDialogAndMovesTheOwner)
{
    script.screenType = GameScriptLink::kSearchScreen;
    EndMatchDialog* d = Make(2);
    d->Show(0, 0, -1, -1, false);
    Frame(400); // past the guard against the click that opened it
    DialogItem* ok = d->GetItemByID(1);
    ASSERT_NE(ok, nullptr);
    const int x = d->GetX() + ok->GetX() + 5, y = d->GetY() + ok->GetY() + 5;
    manager->MouseDown(x, y, 1);
    Frame(1);
    manager->MouseUp(x, y, 1);
    Frame(1);
    for (int i = 0; i < 60; ++i)
        Frame(10);
    EXPECT_EQ(owner->states, std::vector<int>{11});
    EXPECT_NE(manager->GetCast()->GetDialog(), d);
}

} // namespace
