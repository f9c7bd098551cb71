#pragma once
// The mini-games on the dummy drivers: the committed configuration and animation files of
// tests/data/game/minigames, pictures and a pets catalogue made here, a game state, a script
// that shows the screens as the game script does, and stand-in dialogs whose buttons the tests
// press.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <SDL/SDL.h>

#include "core/ConfigFile.h"
#include "game/GameDataSupport.h"
#include "game/minigames/CFlyerStrip.h"
#include "game/minigames/CFlyerStripsGroup.h"
#include "game/minigames/CMatchFlyerScreen.h"
#include "game/minigames/CUnshredFlyerScreen.h"
#include "game/minigames/MiniGameDialogs.h"
#include "game/pets/CPetsInfo.h"
#include "game/state/MTF_GameStateData.h"
#include "support/TestEnv.h"

// Readable points in failure messages.
inline void PrintTo(const FrPoint& p, std::ostream* os) { *os << "(" << p.x << "," << p.y << ")"; }

namespace game_test {

struct PetSpec {
    std::string id;
    std::string name;
    bool story;
    std::string kind = "Dog";
};

// Twelve pets of the catalogue's own and two of the story.
inline std::vector<PetSpec> DefaultPets()
{
    std::vector<PetSpec> pets;
    const char* names[] = {"Rex", "Mia", "Bo", "Lulu", "Kit", "Pip", "Zed", "Ola", "Ned", "Tam", "Fay", "Gus"};
    for (const char* n : names) {
        std::string id = n;
        std::transform(id.begin(), id.end(), id.begin(), ::tolower);
        pets.push_back({id, n, false});
    }
    pets.push_back({"hero", "Hero", true});
    pets.push_back({"sidekick", "Sidekick", true});
    return pets;
}

// A flat picture of w x h in the colour 0xRRGGBB inside a dark edge (the top-left pixel is the
// colour key).
inline void SaveFlat(const std::string& path, int w, int h, uint32_t colour) { SaveFrames(path, w, h, {colour}); }

// A strip of frames of w x h, frame f a shade of its own.
inline void SaveShades(const std::string& path, int frames, int w, int h, uint32_t first)
{
    std::vector<uint32_t> colours;
    for (int f = 0; f < frames; ++f)
        colours.push_back(first + 0x140000u * static_cast<uint32_t>(f));
    SaveFrames(path, w, h, colours);
}

// The dialogs of the tests: members of the cast they are made in, which the tests close and
// whose buttons they press. Each knows how many of them are alive.
class FakeDialogs : public MiniGameDialogs {
public:
    class Dialog : public CastMember {
    public:
        Dialog(FakeDialogs* owner, Cast* cast, int x, int y) : CastMember(cast, x, y, 2), _owner(owner)
        {
            SetName(u"FakeDialog");
            SetDimensions(300, 170);
            Show();
            ++_owner->alive;
        }
        ~Dialog() override
        {
            --_owner->alive;
            auto& all = _owner->made;
            all.erase(std::remove(all.begin(), all.end(), this), all.end());
        }
        bool IsADialog() override { return true; }
        int GetDialogID() override { return id; }
        // Closing: it leaves its cast, as a dialog does once faded out; its screen deletes it.
        void Close() { SetCast(nullptr); }

        int id = 0;
        int type = 0;
        MessageBox box;
        CMZelmyScreen* owner = nullptr;
        ConfigFile* description = nullptr;

    private:
        FakeDialogs* _owner;
    };

    CastMember* ShowMessageBox(const MessageBox& box) override
    {
        auto* dialog = new Dialog(this, box.cast, box.at.x, box.at.y);
        dialog->id = box.id;
        dialog->box = box;
        made.push_back(dialog);
        return dialog;
    }
    CastMember* ShowEndDialog(int type, CMZelmyScreen* owner, ConfigFile* description, Cast* cast) override
    {
        auto* dialog = new Dialog(this, cast, 325, 215);
        dialog->id = kEndDialogId;
        dialog->type = type;
        dialog->owner = owner;
        dialog->description = description;
        made.push_back(dialog);
        return dialog;
    }

    // The newest dialog with the id that is still up, or null.
    Dialog* Shown(int id)
    {
        for (auto it = made.rbegin(); it != made.rend(); ++it) {
            if ((*it)->id == id && (*it)->GetCast())
                return *it;
        }
        return nullptr;
    }
    // The message box's button: the screen hears of it, then the box closes.
    void PressMessageBox(int id, DialogListener* listener, int item = 1)
    {
        Dialog* dialog = Shown(id);
        ASSERT_NE(dialog, nullptr) << "no message box " << id;
        listener->DialogButtonClicked(id, item, 1);
        dialog->Close();
    }
    // A button of the result dialog, as the result dialog leads on: OK of a won match to 9, of a
    // lost match to 10, of a won unshred to 10, of a lost one to 9, "next" (3) of a lost unshred
    // to 11; each 500 ms later.
    void PressEndDialog(int control = 1)
    {
        Dialog* dialog = Shown(kEndDialogId);
        ASSERT_NE(dialog, nullptr) << "no result dialog";
        int state = -1;
        if (control == 1)
            state = dialog->type == 3 || dialog->type == 6 ? 9 : 10;
        else if (control == 3 && dialog->type == 6)
            state = 11;
        if (state >= 0)
            dialog->owner->ChangeState(state, 500);
        dialog->Close();
    }

    int alive = 0;
    std::vector<Dialog*> made;
};

// The game script as the mini-games see it: it shows the two screens the way the game script
// does (a new round or a restart, state 1, active) and logs the rest.
class MiniGameScript : public FakeScript {
public:
    explicit MiniGameScript(EventLog* log) : FakeScript(log) {}

    void ShowLoadingSplash(bool show) override
    {
        FakeScript::ShowLoadingSplash(show);
        splashHidden += show ? 0 : 1;
    }
    void ShowMatchFlyerScreen(bool newRound) override
    {
        FakeScript::ShowMatchFlyerScreen(newRound);
        if (!match)
            return;
        if (screenType == kMatchFlyerScreen)
            match->SaveGameState();
        if (unshred)
            unshred->SetScreenActive(false);
        screenType = kMatchFlyerScreen;
        if (newRound)
            match->NewRound();
        match->ChangeState(1);
        match->SetScreenActive(true);
    }
    void ShowUnshredFlyerScreen(bool restart) override
    {
        FakeScript::ShowUnshredFlyerScreen(restart);
        if (!unshred)
            return;
        if (match) {
            if (screenType == kMatchFlyerScreen)
                match->SaveGameState();
            match->SetScreenActive(false);
        }
        screenType = kUnshredFlyerScreen;
        if (restart)
            unshred->Restart();
        unshred->ChangeState(1);
        unshred->SetScreenActive(true);
    }

    std::unique_ptr<ConfigFile> popupFile;
    CMatchFlyerScreen* match = nullptr;     // not owned
    CUnshredFlyerScreen* unshred = nullptr; // not owned
    int splashHidden = 0;
};

class MiniGameFixture : public GameDataFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(GameDataFixture::SetUp());
        const std::filesystem::path data = orvex_test::DataPath("game/minigames");
        std::filesystem::copy(data, ".", std::filesystem::copy_options::recursive |
                                             std::filesystem::copy_options::overwrite_existing);
        std::filesystem::remove("cfg/commonobjects.cfge");
        MakePictures();
        WriteCatalogue(DefaultPets());
        index.reset();
        index = std::make_unique<ImageResources>();

        framework->SeedRandom(12345);
        game.script.framework = framework.get();
        game.script.cast = manager->GetCast();
        game.script.popupFile = std::make_unique<ConfigFile>(u"cfg/popup.cfg");
        game.script.popup = game.script.popupFile.get();
        state = std::make_unique<CZVGameStateData>(&game.script, u"player.cfg");
        state->CreateParts();
        state->SetLevel(1);
        state->SetLevelState(3);
        pets = std::make_unique<CPetsInfo>();
        pets->LoadFromFile(u"cfg/Pets.cfg");
        game.script.gameState = state.get();
        game.script.pets = pets.get();
        MiniGameDialogs::Install(&dialogs);
    }

    void TearDown() override
    {
        ReleaseScreens();
        MiniGameDialogs::Install(nullptr);
        state.reset();
        pets.reset();
        GameDataFixture::TearDown();
    }

    // As the game script lets its screens go: objects, own cast, out of the main cast; then the
    // frame ends and the screens, in no cast, are the test's to delete.
    void ReleaseScreens()
    {
        for (CMZelmyScreen* screen : {static_cast<CMZelmyScreen*>(match.get()),
                                      static_cast<CMZelmyScreen*>(unshred.get())}) {
            if (!screen)
                continue;
            screen->DeleteScreenObjects();
            screen->ClearScreenCast();
            screen->SetScreenActive(false);
        }
        Frame();
        manager->GetCast()->EndAnimationCycle();
        game.script.match = nullptr;
        game.script.unshred = nullptr;
        match.reset();
        unshred.reset();
    }

    // Pictures: the screens' own, and a normal picture and a six-strip flyer for each pet.
    void MakePictures()
    {
        std::filesystem::create_directories("images");
        SaveStrip("images/donation_font.bmp", 12, 10, 14);
        SaveStrip("images/timer_font.bmp", 11, 8, 12);
        SaveFlat("images/sfx.bmp", 30, 30, 0xFAFA00);
        SaveFlat("images/back.bmp", 650, 600, 0x285A28);
        SaveShades("images/flyer.bmp", 2, 160, 200, 0x3C3CDC); // the back, then the front
        SaveShades("images/cage.bmp", 2, 100, 100, 0x1464C8);
        SaveFlat("images/bubble.bmp", 200, 80, 0xFAFAFA);
        SaveFlat("images/right.bmp", 60, 60, 0x00C800);
        SaveFlat("images/wrong.bmp", 60, 60, 0xC80000);
        SaveFlat("images/pin.bmp", 12, 12, 0xC80000);
        SaveFlat("images/unshred_back.bmp", 800, 600, 0x3C3C5A);
        SaveFlat("images/found.bmp", 480, 70, 0xFAC800);
        SaveFlat("images/footer.bmp", 480, 40, 0xFAC800);
        // The dialogs' frame tiles and buttons (four frames: normal, pressed, hover, inactive).
        SaveFlat("images/frame.bmp", 48, 48, 0x1E285A);
        SaveShades("images/ok.bmp", 4, 96, 30, 0x28A028);
        SaveShades("images/next.bmp", 4, 96, 30, 0x28A0A0);
    }

    void WriteCatalogue(const std::vector<PetSpec>& catalogue)
    {
        std::string images =
            "[images]\n"
            "img_donation_font=images/donation_font.bmp,12,1\n"
            "img_timer_font=images/timer_font.bmp,11,1\n"
            "img_donations_sfx_inc=images/sfx.bmp\n"
            "img_timer_sfx=images/sfx.bmp\n"
            "img_gameback=images/back.bmp\n"
            "img_flyer=images/flyer.bmp,2,1\n"
            "img_cage=images/cage.bmp,2,1\n"
            "img_match_flyer_bubble=images/bubble.bmp\n"
            "img_unshred_flyer_bubble=images/bubble.bmp\n"
            "img_match_right=images/right.bmp\n"
            "img_match_wrong=images/wrong.bmp\n"
            "img_pin=images/pin.bmp\n"
            "unshredflyer_bg=images/unshred_back.bmp\n"
            "flyer_image_found=images/found.bmp\n"
            "flyer_image_footer=images/footer.bmp\n";
        std::string list = "[Pets]\nCount=" + std::to_string(catalogue.size()) + "\n";
        std::string sections;
        for (size_t i = 0; i < catalogue.size(); ++i) {
            const PetSpec& pet = catalogue[i];
            const uint32_t shade = static_cast<uint32_t>(20 + 15 * i) << 16;
            SaveFlat("images/" + pet.id + "_normal.bmp", 60, 60, shade | 0x78C8u);
            SaveShades("images/" + pet.id + "_full.bmp", 6, 80, 300, shade | 0xB45Au);
            images += "[Pet_" + pet.id + "]\n" + "pet_" + pet.id + "_normal=images/" + pet.id + "_normal.bmp\n" +
                      "pet_" + pet.id + "_full=images/" + pet.id + "_full.bmp,6,1\n";
            list += "Pet" + std::to_string(i) + "=" + pet.id + "\n";
            sections += "[Pet_" + pet.id + "]\nName=" + pet.name + "\nNormalImage=pet_" + pet.id +
                        "_normal\nFullImage=pet_" + pet.id + "_full\nKind=" + pet.kind + "\nAge=" +
                        std::to_string(i + 1) + " years\nDescription=Last seen near the park.\nStoryPet=" +
                        (pet.story ? "1" : "0") + "\n";
        }
        WriteConfig("cfg/images.cfg", images);
        WriteConfig("cfg/Pets.cfg", list + sections);
    }

    // A catalogue in place of the default one, with its pictures; only while no screen exists
    // (the pictures shown come from the image index made anew here).
    void ReloadCatalogue(const std::vector<PetSpec>& catalogue)
    {
        ASSERT_FALSE(match || unshred);
        WriteCatalogue(catalogue);
        index.reset();
        index = std::make_unique<ImageResources>();
        pets->LoadFromFile(u"cfg/Pets.cfg");
    }
    // The member has entered the state (not only been told to).
    static bool Entered(CastMember* member, int state)
    {
        return member->GetState() == state && member->GetNextState() == -1;
    }

    // One frame of the whole program: the screens first, then the main screen.
    void Frame(unsigned ms = 16)
    {
        Ticks::AdvanceFake(ms);
        framework->DoIt();
    }
    void Run(unsigned ms)
    {
        for (unsigned t = 0; t < ms; t += 16)
            Frame();
    }
    // Frames until the condition holds (false after the limit).
    bool RunUntil(const std::function<bool()>& done, unsigned limitMs = 10000)
    {
        for (unsigned t = 0; t < limitMs; t += 16) {
            if (done())
                return true;
            Frame();
        }
        return done();
    }
    void Click(int x, int y)
    {
        framework->OnLButtonDown(static_cast<Uint16>(x), static_cast<Uint16>(y));
        Frame();
        framework->OnLButtonUp(static_cast<Uint16>(x), static_cast<Uint16>(y));
        Frame();
    }
    void ClickMember(CastMember* member) { Click(member->GetX() + member->GetW() / 2, member->GetY() + member->GetH() / 2); }

    CMatchFlyerScreen* MakeMatch()
    {
        match = std::make_unique<CMatchFlyerScreen>(&game.script);
        game.script.match = match.get();
        match->CreateScreenObjects();
        match->GroupShow(true);
        return match.get();
    }
    CUnshredFlyerScreen* MakeUnshred()
    {
        unshred = std::make_unique<CUnshredFlyerScreen>(&game.script);
        game.script.unshred = unshred.get();
        unshred->CreateScreenObjects();
        unshred->GroupShow(true);
        return unshred.get();
    }
    void FoundPets(const std::vector<std::string>& ids)
    {
        for (const auto& id : ids)
            state->AddFoundPet(Wide(id));
    }
    // A saved round of match-the-flyer in progress with these flyers and cages (matched flag).
    void SaveRound(const std::vector<std::pair<std::string, bool>>& flyers,
                   const std::vector<std::pair<std::string, bool>>& cages, int seconds = 40)
    {
        MTF_GameStateData* round = state->GetMatchState();
        round->state = 2;
        round->flyerPets.clear();
        round->flyerMatched.clear();
        for (const auto& f : flyers) {
            round->flyerPets.push_back(Wide(f.first));
            round->flyerMatched.push_back(f.second);
        }
        round->cagePets.clear();
        round->cageMatched.clear();
        for (const auto& c : cages) {
            round->cagePets.push_back(Wide(c.first));
            round->cageMatched.push_back(c.second);
        }
        round->secondsLeft = seconds;
    }
    // Some strip of the unshred board is still on its way.
    bool StripsMoving()
    {
        for (const auto& group : unshred->GetGroups())
            for (CFlyerStrip* strip : group->GetStrips())
                if (strip->IsMoving())
                    return true;
        return false;
    }
    // The unshred board's strip k, or null.
    CFlyerStrip* Strip(int k)
    {
        for (const auto& group : unshred->GetGroups())
            for (CFlyerStrip* strip : group->GetStrips())
                if (strip->GetStrip() == k)
                    return strip;
        return nullptr;
    }

    struct Game {
        explicit Game(EventLog* log) : script(log) {}
        MiniGameScript script;
    };
    Game game{&events};
    FakeDialogs dialogs;
    std::unique_ptr<CPetsInfo> pets;
    std::unique_ptr<CMatchFlyerScreen> match;
    std::unique_ptr<CUnshredFlyerScreen> unshred;
};

// The screen's group as the screen fills and empties it (a game screen keeps no group of its
// own, so the calls are counted here).
template <class Screen>
class Grouping : public Screen {
public:
    using Screen::Screen;
    ~Grouping() override { this->DeleteScreenObjects(); }
    void AddToGroup(CastMember* member) override { grouped.insert(member); }
    void RemoveFromGroup(CastMember* member) override { grouped.erase(member); }
    std::set<CastMember*> grouped;
};

} // namespace game_test
