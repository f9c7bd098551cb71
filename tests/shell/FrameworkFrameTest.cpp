// The framework's frame step and its routing of keys, mouse, pads, focus and pause to the main
// screen and the nested screens, on the dummy driver with a driven tick clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "core/ConfigFileGame.h"
#include "core/GameTime.h"
#include "core/Rectangle.h"
#include "core/Ticks.h"
#include "graphics/Canvas.h"
#include "graphics/Image.h"
#include "shell/Framework.h"
#include "shell/Script.h"
#include "sprites/AnimationManager.h"
#include "sprites/Cast.h"
#include "sprites/CastMemberAnimationManager.h"
#include "sprites/CastMemberCursor.h"
#include "sprites/WideScreenMode.h"

using namespace shell_test;

namespace {

std::vector<std::string>* g_log = nullptr;
void Log(const std::string& s) {
    if (g_log) g_log->push_back(s);
}

// Tells what its screen did: steps, keys, and each mouse or pad event the screen handled.
class TellingScript : public Script {
public:
    TellingScript(const std::string& name, GameTime* clock) : Script(clock), _name(name) {}
    void DoScript(unsigned time) override {
        Script::DoScript(time);
        Log(_name + " step");
        if (onStep) onStep();
    }
    bool KeyDown(SDLKey key, SDLMod, char16_t, bool) override {
        Log(_name + " key " + std::to_string(key));
        return false;
    }
    bool KeyUp(SDLKey key, SDLMod, char16_t, bool) override {
        Log(_name + " keyup " + std::to_string(key));
        return false;
    }
    void UserActivity(int x, int y, unsigned) override {
        Log(_name + " input " + std::to_string(x) + "," + std::to_string(y));
    }
    std::function<void()> onStep;

private:
    std::string _name;
};

// A nested screen that tells when its picture was rendered.
class TellingScreen : public CastMemberAnimationManager {
public:
    TellingScreen(Framework* app, Cast* cast, const std::string& name)
        : CastMemberAnimationManager(app, cast, Dimension(100, 80), 10, 10, 5, true), _name(name) {}
    void SceneRendered() override {
        Log(_name + " rendered");
        CastMemberAnimationManager::SceneRendered();
    }

private:
    std::string _name;
};

// A member of the main screen that tells when the main screen painted it.
class TellingSprite : public CastMember {
public:
    explicit TellingSprite(Cast* cast) : CastMember(nullptr, 600, 500, 50) {
        _rect.width = 20;
        _rect.height = 20;
        SetCast(cast);
        Show();
    }
    void Paint(Canvas* canvas, Rectangle* clip) override {
        Log("main rendered");
        CastMember::Paint(canvas, clip);
    }
};

// A dialog that keeps the rest of its screen from the mouse.
class ModalDialog : public CastMember {
public:
    explicit ModalDialog(Cast* cast) : CastMember(nullptr, 0, 0, 1) { SetCast(cast); }
    bool IsModeless() override { return false; }
};

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        Ticks::SetFake(10000);
        g_log = &log;
        app = std::make_unique<Framework>();
        app->GetGameConfig()->_windowsDelay = 0;
        WideScreenMode::Reset();
        Rectangle::SetScreenWH(800, 600);
        SDL_Surface* screen = WideScreenSetVideoMode(800, 600, 32, 0, false);
        ASSERT_NE(screen, nullptr);
        main = std::make_unique<AnimationManager>(app.get(), screen, false, true);
        app->_animationManager = main.get();
        mainScript = std::make_unique<TellingScript>("main", main->GetGameTime());
        main->SetScript(mainScript.get());
        a = new TellingScreen(app.get(), main->GetCast(), "a");
        b = new TellingScreen(app.get(), main->GetCast(), "b");
        aScript = std::make_unique<TellingScript>("a", a->GetSecondaryAnim()->GetGameTime());
        bScript = std::make_unique<TellingScript>("b", b->GetSecondaryAnim()->GetGameTime());
        a->GetSecondaryAnim()->SetScript(aScript.get());
        b->GetSecondaryAnim()->SetScript(bScript.get());
        new TellingSprite(main->GetCast());
        for (int i = 0; i < 6; ++i) Frame(); // nested screens wait a few steps for their host's
        log.clear();
    }
    void TearDown() override {
        g_log = nullptr;
        app->_animationManager = nullptr;
        app->_cursor = nullptr;
        cursor.reset();
        main.reset();
        app.reset();
        WideScreenMode::Reset();
        Ticks::ClearFake();
    }
    void Frame(unsigned ms = 16) {
        Ticks::AdvanceFake(ms);
        main->RepaintAll();
        for (auto* s : {a, b})
            if (s && s->GetSecondaryAnim()) s->GetSecondaryAnim()->RepaintAll();
        app->DoIt();
    }
    CastMemberCursor* MakeCursor() {
        SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 8, 32, 0xFF0000, 0xFF00, 0xFF, 0);
        auto image = [&] {
            auto* picture = new Image(new Canvas(SDL_ConvertSurface(s, s->format, 0)));
            picture->ForceCanvasDelete();
            return picture;
        };
        cursor = std::make_unique<CastMemberCursor>(main->GetCast(), image(), FrPoint(2, 3), image(), FrPoint(0, 0),
                                                    image(), FrPoint(0, 0), 32, 32, 32);
        SDL_FreeSurface(s);
        app->_cursor = cursor.get();
        return cursor.get();
    }
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }

    std::vector<std::string> log;
    std::unique_ptr<Framework> app;
    std::unique_ptr<AnimationManager> main;
    std::unique_ptr<TellingScript> mainScript, aScript, bScript;
    TellingScreen* a = nullptr; // the main cast owns them
    TellingScreen* b = nullptr;
    std::unique_ptr<CastMemberCursor> cursor;
};

using Log_ = std::vector<std::string>;

} // namespace

TEST_F(FrameTest, NestedScreensStepFirstAndRenderBeforeTheMainScreen) {
    Frame();
    EXPECT_EQ(Take(), (Log_{"a step", "b step", "main step", "a rendered", "b rendered", "main rendered"}));
}

TEST_F(FrameTest, AScreenNotInTheShownCastGetsNoStepNoRenderButEndsItsCycle) {
    Cast other(main.get(), nullptr);
    b->SetCast(&other);
    struct Gone : CastMember {
        bool* flag;
        explicit Gone(bool* f) : CastMember(nullptr, 0, 0, 1), flag(f) {}
        ~Gone() override { *flag = true; }
    };
    bool deleted = false;
    auto* gone = new Gone(&deleted);
    gone->SetCast(b->GetSecondaryAnim()->GetCast());
    b->GetSecondaryAnim()->GetCast()->SafeDelete(gone);
    EXPECT_FALSE(app->AnimAllowedToRun(b->GetSecondaryAnim()));
    Frame();
    EXPECT_EQ(Take(), (Log_{"a step", "main step", "a rendered", "main rendered"}));
    EXPECT_TRUE(deleted); // members removed from the hidden screen still go at the frame's end
    b->SetCast(main->GetCast());
}

TEST_F(FrameTest, AChangeOfTheNestedListStopsTheWalkAndSkipsTheirRenders) {
    aScript->onStep = [&] { app->RegisterSecondaryAnimationManager(b->GetSecondaryAnim(), false); };
    Frame();
    EXPECT_EQ(Take(), (Log_{"a step", "main step", "main rendered"}));
    aScript->onStep = nullptr;
    app->RegisterSecondaryAnimationManager(b->GetSecondaryAnim(), true);
    app->RegisterSecondaryAnimationManager(b->GetSecondaryAnim(), true);
    EXPECT_EQ(app->GetSecondaryAnimationManagers().size(), 2u);
    Frame();
    EXPECT_EQ(Take(), (Log_{"a step", "b step", "main step", "a rendered", "b rendered", "main rendered"}));
}

TEST_F(FrameTest, KeysGoToTheNestedScreensThenTheMainOne) {
    app->OnKeyDown(SDLK_F4, KMOD_NONE, 0);
    app->OnKeyUp(SDLK_F4, KMOD_NONE, 0);
    EXPECT_EQ(Take(), (Log_{"a key 285", "b key 285", "main key 285", "a keyup 285", "b keyup 285", "main keyup 285"}));
    EXPECT_FALSE(Application::IsQuitting());
}

TEST_F(FrameTest, AltF4QuitsWithZeroAndReachesNoScreen) {
    // Even with a modal dialog up (the cast owns it).
    ASSERT_TRUE(main->GetCast()->AttachDialog(new ModalDialog(main->GetCast()), false, false));
    for (SDLMod alt : {KMOD_LALT, KMOD_RALT}) {
        Application::quit = false;
        Application::quitCode = -9;
        app->OnKeyDown(SDLK_F4, alt, 0);
        EXPECT_TRUE(Application::IsQuitting());
        EXPECT_EQ(Application::GetQuitCode(), 0);
        EXPECT_TRUE(Take().empty());
    }
    Application::quit = false;
}

TEST_F(FrameTest, OnlyTheDeleteRightAfterABlurIsDropped) {
    app->OnInputBlur();
    app->OnInputFocus();
    app->OnKeyDown(SDLK_DELETE, KMOD_NONE, 127);
    app->OnKeyDown(SDLK_DELETE, KMOD_NONE, 127);
    EXPECT_EQ(Take(), (Log_{"a key 127", "b key 127", "main key 127"}));
    app->OnInputBlur();
    app->OnKeyDown(SDLK_a, KMOD_NONE, 'a');
    app->OnKeyDown(SDLK_DELETE, KMOD_NONE, 127);
    EXPECT_EQ(Take(), (Log_{"a key 97", "b key 97", "main key 97", "a key 127", "b key 127", "main key 127"}));
}

TEST_F(FrameTest, APressAtTheOriginLandsWhereThePointerIs) {
    app->OnLButtonDown(0, 0); // no cursor sprite: the origin stays
    Frame();
    EXPECT_EQ(Take(), (Log_{"a step", "a input -10,-10", "b step", "b input -10,-10", "main step", "main input 0,0",
                            "a rendered", "b rendered", "main rendered"}));
    MakeCursor()->Move(300, 200); // hot spot (2, 3): the sprite's corner at (298, 197)
    app->OnRButtonUp(0, 0);
    app->OnMButtonDown(5, 0); // only the exact origin moves
    Frame();
    const Log_ got = Take();
    EXPECT_NE(std::find(got.begin(), got.end(), "main input 300,200"), got.end());
    EXPECT_NE(std::find(got.begin(), got.end(), "main input 5,0"), got.end());
}

TEST_F(FrameTest, PressesReachTheNestedScreensUnlessAModalDialogIsUp) {
    app->OnLButtonDown(40, 30);
    Frame();
    const Log_ open = Take();
    // The nested screens' inputs are in their own coordinates (their host sits at 10, 10).
    EXPECT_NE(std::find(open.begin(), open.end(), "a input 30,20"), open.end());
    EXPECT_NE(std::find(open.begin(), open.end(), "main input 40,30"), open.end());
    ASSERT_TRUE(main->GetCast()->AttachDialog(new ModalDialog(main->GetCast()), false, false));
    app->OnLButtonDown(40, 30);
    Frame();
    const Log_ modal = Take();
    EXPECT_EQ(std::find(modal.begin(), modal.end(), "a input 30,20"), modal.end());
    EXPECT_NE(std::find(modal.begin(), modal.end(), "main input 40,30"), modal.end());
}

// A modeless dialog (the high scores, a confirmation) over a nested screen.
class ModelessDialog : public CastMember {
public:
    explicit ModelessDialog(Cast* cast) : CastMember(nullptr, 100, 100, 1) {
        SetCast(cast);
        SetDimensions(200, 100);
    }
    bool IsModeless() override { return true; }
};

TEST_F(FrameTest, APressOnAModelessDialogStaysOffTheNestedScreensAndOneBesideItReachesThem) {
    ASSERT_TRUE(main->GetCast()->AttachDialog(new ModelessDialog(main->GetCast()), true, false));
    app->OnLButtonDown(150, 150);
    app->OnLButtonUp(150, 150);
    Frame();
    const Log_ on = Take();
    EXPECT_EQ(std::find(on.begin(), on.end(), "a input 140,140"), on.end());
    EXPECT_NE(std::find(on.begin(), on.end(), "main input 150,150"), on.end());
    app->OnLButtonDown(40, 30);
    Frame();
    const Log_ beside = Take();
    EXPECT_NE(std::find(beside.begin(), beside.end(), "a input 30,20"), beside.end());
}

TEST_F(FrameTest, BlurStopsEveryClockAndFocusRestartsThem) {
    GameTime* mainClock = main->GetGameTime();
    GameTime* aClock = a->GetSecondaryAnim()->GetGameTime();
    const int mainBefore = mainClock->Time();
    const int aBefore = aClock->Time();
    app->OnInputBlur();
    EXPECT_FALSE(app->HasInputFocus());
    EXPECT_TRUE(mainClock->Stopped());
    EXPECT_TRUE(aClock->Stopped());
    Ticks::AdvanceFake(5000);
    EXPECT_EQ(mainClock->Time(), mainBefore);
    SDL_SetModState(KMOD_LSHIFT);
    main->ClearDirtyRects();
    app->OnInputFocus();
    EXPECT_TRUE(app->HasInputFocus());
    EXPECT_FALSE(mainClock->Stopped());
    EXPECT_FALSE(aClock->Stopped());
    EXPECT_TRUE(main->AllDirty()); // every screen repaints
    EXPECT_EQ(SDL_GetModState(), KMOD_NONE);
    Ticks::AdvanceFake(40);
    EXPECT_EQ(mainClock->Time(), mainBefore + 40); // the blurred span is left out
    EXPECT_EQ(aClock->Time(), aBefore + 40);
}

// The game pauses its screens when the focus goes and resumes them after the framework's
// focus handler: the clocks must run again even though the screens are still paused then.
TEST_F(FrameTest, FocusRestartsTheClocksWhileTheScreensArePaused) {
    app->OnInputBlur();
    app->PauseGame(true, false);
    EXPECT_TRUE(main->PauseMode());
    EXPECT_TRUE(a->GetSecondaryAnim()->PauseMode());
    app->OnInputFocus();
    EXPECT_FALSE(main->GetGameTime()->Stopped());
    app->UnPauseGame(true);
    EXPECT_FALSE(main->PauseMode());
    EXPECT_FALSE(a->GetSecondaryAnim()->PauseMode());
    const int before = main->GetGameTime()->Time();
    Frame(25);
    EXPECT_EQ(main->GetGameTime()->Time(), before + 25);
}

TEST_F(FrameTest, MinimiseStopsTheClocksAndRestoreRestartsThem) {
    app->OnMinimize();
    EXPECT_TRUE(app->IsMinimized());
    EXPECT_TRUE(main->GetGameTime()->Stopped());
    EXPECT_TRUE(b->GetSecondaryAnim()->GetGameTime()->Stopped());
    main->ClearDirtyRects();
    app->OnRestore();
    EXPECT_FALSE(main->GetGameTime()->Stopped());
    EXPECT_FALSE(b->GetSecondaryAnim()->GetGameTime()->Stopped());
    EXPECT_TRUE(main->AllDirty());
}

TEST_F(FrameTest, ExposeRepaintsAndShowsTheCursorAgain) {
    CastMemberCursor* c = MakeCursor();
    app->OnMouseBlur();
    EXPECT_FALSE(c->IsVisible());
    main->ClearDirtyRects();
    app->OnExpose();
    EXPECT_TRUE(main->AllDirty());
    EXPECT_TRUE(c->IsVisible());
    app->HideCursor();
    app->OnMouseFocus();
    EXPECT_FALSE(c->IsVisible()); // a hidden cursor stays hidden
}

TEST_F(FrameTest, PadPointerMovesFromTheCursorAndRecentres) {
    FakePads pads;
    pads.Connect(0);
    // The pads come with Application::OnInit; the fixture keeps its own screen.
    app->Application::OnInit(0, nullptr);
    ASSERT_NE(Application::GetJoystick(0), nullptr);
    MakeCursor()->Move(100, 100);
    app->OnMouseMove(0, 0, 50, 0, false, false, false, true);
    EXPECT_EQ(cursor->GetX() + 2, 100 + Framework::kPadPointerStep / 2);
    EXPECT_EQ(cursor->GetY() + 3, 100);
    app->OnMouseMove(0, 0, -100, -100, false, false, false, true);
    EXPECT_EQ(cursor->GetX() + 2, Framework::kPadCentreX);
    EXPECT_EQ(cursor->GetY() + 3, Framework::kPadCentreY);
    app->OnMouseMove(0, 0, 99, 99, true, false, false, true); // a held pad button drags
    Frame();
    const Log_ got = Take();
    EXPECT_NE(std::find(got.begin(), got.end(), "main input 419,319"), got.end());
    pads.Connect(0, false);
    app->Application::Pass();
    app->OnMouseMove(7, 9, 99, 99, false, false, false, true); // pad 0 gone: the event's position
    EXPECT_EQ(cursor->GetX() + 2, 7);
    app->Application::OnExit();
}

// Letterboxed, the picture lies at the bar offsets on the screen: the system pointer is moved
// to the picture's place on the screen, and what the screen reports back (the warp's own
// motion, the mouse) is taken back to the picture, so the cursor stays where the pad put it.
TEST_F(FrameTest, LetterboxedThePadPointerAndTheMouseLandOnThePicture) {
    WideScreenState& ws = WideScreenGetState();
    ws.letterbox = true;
    ws.offsetX = 40;
    ws.offsetY = 30;
    FakePads pads;
    pads.Connect(0);
    app->Application::OnInit(0, nullptr);
    ASSERT_NE(Application::GetJoystick(0), nullptr);
    MakeCursor()->Move(100, 100);
    DrainQueue();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        app->OnMouseMove(0, 0, 0, 0, false, false, false, true); // the stick at rest
        app->Application::Pass();                                 // the warp comes back as motion
        EXPECT_EQ(cursor->GetX() + 2, 100);
        EXPECT_EQ(cursor->GetY() + 3, 100);
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        EXPECT_EQ(x, 140);
        EXPECT_EQ(y, 130);
    }
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 240;
    e.button.y = 230;
    Take();
    app->OnEvent(&e);
    Frame();
    const Log_ got = Take();
    EXPECT_NE(std::find(got.begin(), got.end(), "main input 200,200"), got.end());
    // With pad 0 gone a pad's pointer event carries the system pointer: on the screen too.
    pads.Connect(0, false);
    app->Application::Pass();
    app->OnMouseMove(90, 80, 99, 99, false, false, false, true);
    EXPECT_EQ(cursor->GetX() + 2, 50);
    EXPECT_EQ(cursor->GetY() + 3, 50);
    app->Application::OnExit();
}

TEST_F(FrameTest, ClosingTheWindowBlursAndQuitsWithZero) {
    Application::quitCode = -9;
    DrainQueue();
    PushQuit();
    app->Pass();
    EXPECT_TRUE(Application::IsQuitting());
    EXPECT_EQ(Application::GetQuitCode(), 0);
    EXPECT_TRUE(Framework::IsExiting());
    EXPECT_FALSE(app->HasInputFocus());
    EXPECT_TRUE(main->GetGameTime()->Stopped());
    Application::quit = false;
}
