// The left panel: its sprites and buttons from "cfg/leftpanel.cfg", the loading splash, and the
// vehicle slots with the newest pet first.
#include <gtest/gtest.h>

#include <memory>

#include "core/Debug.h"
#include "core/FileLimits.h"
#include "game/GameScreenSupport.h"
#include "game/panel/CLeftPanel.h"
#include "game/panel/CLeftPanelConfigFile.h"
#include "game/panel/CVehicleNode.h"
#include "game/pets/CPetsInfo.h"
#include "sprites/ButtonListener.h"
#include "sprites/Cast.h"
#include "sprites/CastMemberButton.h"

using namespace game_test;

namespace {

// Stands in for the screen that owns the panel. It keeps the id of each click in order, so a test
// can tell which button reported and that it did so once.
class Buttons : public ButtonListener {
public:
    void ButtonClicked(int id, int) override { ids.push_back(id); }
    std::vector<int> ids;
};

// Each test gets a cast manager and script from the base fixture, a small picture index, a
// catalogue of four pets a to d, and a panel configured for three vehicle slots. SetUp only
// constructs the panel. Its sprites come into being when a test calls Create, which is why the
// tests begin with it.
class LeftPanelTest : public GameScreenFixture {
protected:
    void SetUp() override
    {
        GameScreenFixture::SetUp();
        SaveStrip("images/panel.bmp", 1, 150, 600);
        SaveStrip("images/small.bmp", 1, 40, 30);
        SaveKeyedStrip("images/button.bmp", 4, 60, 40);
        SaveStrip("images/thumb.bmp", 1, 20, 16);
        WriteConfig("cfg/images.cfg",
                  "[images]\nimg_loading_splash=images/panel.bmp\nsearchui_bg=images/panel.bmp\n"
                  "searchui_timerbg=images/small.bmp\nsearchui_evidencecase=images/small.bmp\n"
                  "searchui_donationbox=images/small.bmp\nsearchui_mapbtn=images/button.bmp,4,1\n"
                  "searchui_hintbtn=images/button.bmp,4,1\nsearchui_shelterbtn=images/button.bmp,4,1\n"
                  "searchui_menubtn=images/button.bmp,4,1\nunloaded_visual=images/small.bmp\n"
                  "[Pet_a]\na_thumb=images/thumb.bmp\n[Pet_b]\nb_thumb=images/thumb.bmp\n"
                  "[Pet_c]\nc_thumb=images/thumb.bmp\n[Pet_d]\nd_thumb=images/thumb.bmp\n");
        // Reset first, because make_unique would otherwise construct the new index while the old
        // one still lives.
        index.reset();
        index = std::make_unique<ImageResources>();
        WriteFile("cfg/Pets.cfg", "[Pets]\nCount=4\nPet0=a\nPet1=b\nPet2=c\nPet3=d\n"
                                  "[Pet_a]\nThumbImage=a_thumb\n[Pet_b]\nThumbImage=b_thumb\n"
                                  "[Pet_c]\nThumbImage=c_thumb\n[Pet_d]\nThumbImage=d_thumb\n");
        pets.LoadFromFile(CPetsInfo::kFileName);
        // The panel reaches the catalogue through the script, so this pointer is set before
        // Panel() constructs one.
        script.pets = &pets;
        Panel("vehicleslots=3\n");
    }
    void TearDown() override
    {
        // The panel goes before the catalogue and the base fixture's objects, since it was built
        // on a script that points at pets.
        panel.reset();
        pets.Clear();
        GameScreenFixture::TearDown();
    }
    // Writes the config and replaces the panel with one that reads it. The slots text lands at the
    // end of [UIElements], so it must end in a newline or the [vehicleslot0] header would join its
    // last line. Slot 1 has no priority on purpose, to show the default.
    void Panel(const std::string& slots)
    {
        WriteConfig("cfg/leftpanel.cfg",
                  "[UIElements]\nbgpos=0,0\ntimerbgpos=10,20\nshelterpos=20,300\ndonationboxpos=10,80\n"
                  "menupos=20,500\nmappos=20,350\nhintpos=20,400\nevidencepos=10,150\n" + slots +
                  "[vehicleslot0]\npos=10,200\nsize=24,24\npriority=7\n"
                  "[vehicleslot1]\npos=40,200\n"
                  "[vehicleslot2]\npos=70,200\npriority=3\n");
        panel = std::make_unique<CLeftPanel>(&script);
    }
    // One entry per node in slot order: "a@255" for pet a at alpha 255, "-" for a node without a
    // pet. An empty node's alpha is not part of the text and has to be checked separately.
    std::vector<std::string> Shown()
    {
        std::vector<std::string> out;
        for (CVehicleNode* node : panel->GetVehicleNodes())
            out.push_back(node->HasPet() ? Narrow(node->GetPetId()) + "@" + std::to_string(node->GetAlpha()) : "-");
        return out;
    }
    // Counts everything in the manager's cast, not just the panel's sprites, so the expected
    // totals hold only while nothing else is added.
    int Members() { return static_cast<int>(manager->GetCast()->GetCastMembers().size()); }

    CPetsInfo pets;
    std::unique_ptr<CLeftPanel> panel;
    Buttons buttons;
};

TEST_F(LeftPanelTest, MakesItsSpritesOnceAtTheirPlaces)
{
    Cast* cast = manager->GetCast();
    panel->Create(cast, &buttons);
    // One splash, four plain pictures (background, timer, evidence case, donation box), four
    // buttons and three vehicle nodes: 12. The second Create below must leave that number alone.
    EXPECT_EQ(Members(), 1 + 4 + 4 + 3);
    panel->Create(cast, &buttons);
    EXPECT_EQ(Members(), 12);
    struct Case { int id; int x, y; };
    // The ids follow the menu, shelter, hint and map positions of the config: 100 is
    // menupos=20,500 and 103 is mappos=20,350.
    for (const Case& c : {Case{100, 20, 500}, Case{101, 20, 300}, Case{102, 20, 400}, Case{103, 20, 350}}) {
        CastMemberButton* b = panel->GetButton(c.id);
        ASSERT_NE(b, nullptr) << c.id;
        EXPECT_EQ(b->GetID(), c.id);
        EXPECT_EQ(b->GetX(), c.x);
        EXPECT_EQ(b->GetY(), c.y);
        EXPECT_EQ(b->GetPriority(), 20);
        EXPECT_TRUE(b->GetEnabled());
    }
    EXPECT_EQ(panel->GetButton(104), nullptr);
    const auto& nodes = panel->GetVehicleNodes();
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[0]->GetPriority(), 7);
    EXPECT_EQ(nodes[1]->GetPriority(), 1); // the default
    EXPECT_EQ(nodes[2]->GetPriority(), 3);
    for (CVehicleNode* node : nodes) {
        EXPECT_EQ(node->GetAlpha(), 0);
        EXPECT_FALSE(node->HasPet());
    }
    ASSERT_NE(panel->GetLoadingSplash(), nullptr);
    EXPECT_EQ(panel->GetLoadingSplash()->GetX(), 0);
}

TEST_F(LeftPanelTest, AClickOnAButtonReachesTheListener)
{
    panel->Create(manager->GetCast(), &buttons);
    // The splash starts at x 0 and its picture is 150 wide, so it spans the x of the click. It is
    // hidden before the press.
    panel->ShowLoadingSplash(false);
    manager->SetMasterInput(true);
    Frame();
    // (30,360) is 10 pixels right of and below the map button's corner at (20,350), hence id 103.
    // Press and release each get a frame of their own, and together they must report a single
    // click.
    manager->MouseDown(30, 360, 1);
    Frame(1);
    manager->MouseUp(30, 360, 1);
    Frame(1);
    EXPECT_EQ(buttons.ids, std::vector<int>{103});
}

TEST_F(LeftPanelTest, TheNewestPetsTakeTheSlotsNewestFirst)
{
    panel->Create(manager->GetCast(), &buttons);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"-", "-", "-"}));
    panel->AddVehiclePet(u"a");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"a@255", "-", "-"}));
    panel->AddVehiclePet(u"b");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"b@255", "a@255", "-"}));
    panel->AddVehiclePet(u"c");
    panel->AddVehiclePet(u"d");
    // With a, b, c and d added and three nodes, the nodes read the list from its end: d, c, b. The
    // oldest pet, a, has no node left.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"d@255", "c@255", "b@255"}));
    // Fewer pets again: the slots left over are emptied.
    panel->UpdateVehicleSlots({u"a"}, {});
    EXPECT_EQ(Shown(), (std::vector<std::string>{"a@255", "-", "-"}));
    EXPECT_EQ(panel->GetVehicleNodes()[1]->GetAlpha(), 0);
}

TEST_F(LeftPanelTest, UpdatingMergesTheStatesPetsWithTheSearchesOnceEach)
{
    panel->Create(manager->GetCast(), &buttons);
    panel->UpdateVehicleSlots({u"a", u"b"}, {u"b", u"c", u"c"});
    // The first list comes first, then whatever the second adds: b is already there and the second
    // c is a repeat, leaving a, b, c. The list runs oldest to newest, so the nodes show it
    // reversed.
    EXPECT_EQ(panel->GetVehicleSlots(), (std::vector<std::u16string>{u"a", u"b", u"c"}));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"c@255", "b@255", "a@255"}));
}

TEST_F(LeftPanelTest, TheSamePetAgainLeavesTheNodeAsItIs)
{
    panel->Create(manager->GetCast(), &buttons);
    panel->AddVehiclePet(u"a");
    CVehicleNode* node = panel->GetVehicleNodes()[0];
    Image* shown = node->GetImage();
    // 100 serves as a marker. Giving a node a new pet brings its alpha to 255, so a SetPet that
    // did its work again for the same id would overwrite it.
    node->SetAlpha(100);
    node->SetPet(u"a");
    EXPECT_EQ(node->GetImage(), shown);
    EXPECT_EQ(node->GetAlpha(), 100);
}

TEST_F(LeftPanelTest, WithoutSlotsNoNodeExistsAndLayingOutDoesNothing)
{
    // The [vehicleslot] sections are still in the file; the count alone decides how many nodes are
    // made.
    Panel("vehicleslots=0\n");
    panel->Create(manager->GetCast(), &buttons);
    EXPECT_TRUE(panel->GetVehicleNodes().empty());
    panel->AddVehiclePet(u"a");
    // The pet is remembered even though no node can show it. The cast holds the usual 12 less the
    // three nodes.
    EXPECT_EQ(panel->GetVehicleSlots().size(), 1u);
    EXPECT_EQ(Members(), 9);
}

TEST_F(LeftPanelTest, ShowingAndHidingReachesEverySprite)
{
    panel->Create(manager->GetCast(), &buttons);
    panel->ShowSearchUI(false);
    for (int id = 100; id <= 103; ++id)
        EXPECT_FALSE(panel->GetButton(id)->IsVisible());
    for (CVehicleNode* node : panel->GetVehicleNodes())
        EXPECT_FALSE(node->IsVisible());
    panel->ShowSearchUI(true);
    EXPECT_TRUE(panel->GetButton(100)->IsVisible());
    // A faded splash must come back opaque: showing it sets the alpha to 255 as well as making it
    // visible.
    panel->GetLoadingSplash()->SetAlpha(10);
    panel->ShowLoadingSplash(true);
    EXPECT_TRUE(panel->IsLoadingSplashVisible());
    EXPECT_EQ(panel->GetLoadingSplash()->GetAlpha(), 255);
    panel->ShowLoadingSplash(false);
    EXPECT_FALSE(panel->IsLoadingSplashVisible());
}

TEST_F(LeftPanelTest, TakenOutSpritesAreDeletedAtTheFramesEndAndMadeAgainLater)
{
    Cast* cast = manager->GetCast();
    panel->Create(cast, &buttons);
    panel->ReleaseSearchUI();
    EXPECT_TRUE(panel->GetVehicleNodes().empty());
    panel->RemovePanelSprites();
    EXPECT_EQ(panel->GetButton(100), nullptr);
    panel->RemoveLoadingSplash();
    // The panel forgets its nodes and buttons at once, as the checks above show, but the cast is
    // counted only after a frame, when the removed sprites have been deleted. Create can then
    // build the full set again.
    Frame();
    EXPECT_EQ(Members(), 0);
    panel->Create(cast, &buttons);
    EXPECT_EQ(Members(), 12);
}


// Vehicle slots beyond the bound for lists: the bound's worth, with a log line, and the panel
// is made.
TEST_F(LeftPanelTest, ASlotCountBeyondTheBoundIsHeldToIt)
{
    Debug::ResetForTest();
    Panel("vehicleslots=2147483647\n");
    // The config is there without Create, because constructing the panel already reads it.
    ASSERT_NE(panel->GetConfig(), nullptr);
    EXPECT_EQ(panel->GetConfig()->slots.size(), static_cast<size_t>(FileLimits::kMaxCount));
    Debug::DebugFlush();
    EXPECT_NE(LogText().find("asks for 2147483647 [UIElements] vehicleslots"), std::string::npos);
}

} // namespace
