#pragma once
// Stand-ins for the screen manager tests: a framework with switchable answers, a script and
// members that write what they are asked into one shared log, and a member that paints a
// solid, alpha-blended rectangle.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <SDL/SDL.h>

#include "core/ConfigFileGame.h"
#include "core/CueListener.h"
#include "core/Rectangle.h"
#include "core/Ticks.h"
#include "graphics/Canvas.h"
#include "shell/Framework.h"
#include "shell/Script.h"
#include "sprites/AnimationManager.h"
#include "sprites/Cast.h"
#include "sprites/CastMember.h"
#include "sprites/SceneRenderedListener.h"
#include "sprites/WideScreenMode.h"

class TestFramework : public Framework {
public:
    bool focus = true;
    bool highDetail = true;
    bool HasInputFocus() override { return focus; }
    bool GetHighDetail() override { return highDetail; }
    // The framework's MT19937 (RandInt32) from a known seed.
    void SeedRandom(unsigned seed) { _random->Seed(seed); }
};

class RecordingScript : public Script {
public:
    RecordingScript(GameTime* clock, std::vector<std::string>* log) : Script(clock), _log(log) {}
    void DoScript(unsigned time) override
    {
        _log->push_back("script");
        times.push_back(time);
        Script::DoScript(time);
    }
    void UserActivity(int x, int y, unsigned) override
    {
        _log->push_back("activity " + std::to_string(x) + "," + std::to_string(y));
    }
    bool KeyDown(SDLKey, SDLMod, char16_t c, bool alpha) override
    {
        keys.push_back({c, alpha});
        return takeKeys;
    }
    void AdjustPauseTime(unsigned ms) override
    {
        adjusted.push_back(ms);
        Script::AdjustPauseTime(ms);
    }
    struct Key { char16_t c; bool alpha; };
    std::vector<unsigned> times;
    std::vector<Key> keys;
    std::vector<unsigned> adjusted;
    bool takeKeys = false;

private:
    std::vector<std::string>* _log;
};

// A member with a size that paints a solid colour at its alpha and logs its steps and input.
class PaintMember : public CastMember {
public:
    PaintMember(Cast* cast, int x, int y, int w, int h, int priority, Uint8 r, Uint8 g, Uint8 b,
                std::vector<std::string>* log = nullptr, const std::string& tag = "member")
        : CastMember(nullptr, x, y, priority), _r(r), _g(g), _b(b), _log(log), _tag(tag)
    {
        _rect.width = static_cast<short>(w);
        _rect.height = static_cast<short>(h);
        AllowInput(true);
        if (cast)
            SetCast(cast);
        Show();
    }
    void Animate(unsigned now) override
    {
        if (_log)
            _log->push_back(_tag + " animate");
        CastMember::Animate(now);
    }
    // Like an image member: a new alpha repaints.
    void OnAlpha(int) override { Repaint(); }
    bool MouseDown(int x, int y, int button) override
    {
        if (_log)
            _log->push_back(_tag + " down " + std::to_string(x) + "," + std::to_string(y));
        return CastMember::MouseDown(x, y, button);
    }
    void Paint(Canvas* canvas, Rectangle* clip) override
    {
        SDL_Surface* dst = canvas->GetSurface();
        Rectangle area = GetRect();
        if (clip)
            area = area - *clip;
        if (area.IsEmpty())
            return;
        SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, area.width, area.height, 32, dst->format->Rmask,
                                              dst->format->Gmask, dst->format->Bmask, 0);
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, _r, _g, _b));
        SDL_SetAlpha(s, GetAlpha() < 255 ? SDL_SRCALPHA : 0, static_cast<Uint8>(GetAlpha()));
        SDL_Rect d{area.x, area.y, 0, 0};
        SDL_BlitSurface(s, nullptr, dst, &d);
        SDL_FreeSurface(s);
        ++paints;
    }
    int paints = 0;

private:
    Uint8 _r, _g, _b;
    std::vector<std::string>* _log;
    std::string _tag;
};

class RecordingFadeCues : public CueListener {
public:
    std::vector<int> cues;
    void Cue(CastMember* member, int type, int value) override
    {
        EXPECT_EQ(member, nullptr);
        EXPECT_EQ(value, 0);
        cues.push_back(type);
    }
};

// A framework, a windowed 800x600 main screen on the dummy driver and a fake tick clock.
class ScreenFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Ticks::SetFake(10000);
        framework = MakeFramework();
        framework->GetGameConfig()->_windowsDelay = 0;
        WideScreenMode::Reset();
        Rectangle::SetScreenWH(800, 600);
        SDL_Surface* screen = WideScreenSetVideoMode(800, 600, 32, 0, false);
        ASSERT_NE(screen, nullptr) << "no screen: " << SDL_GetError();
        manager = std::make_unique<AnimationManager>(framework.get(), screen, false, true);
        framework->_animationManager = manager.get();
    }
    void TearDown() override
    {
        framework->_animationManager = nullptr;
        manager.reset();
        framework.reset();
        WideScreenMode::Reset();
        Ticks::ClearFake();
    }
    // A fixture may answer a framework of its own kind.
    virtual std::unique_ptr<TestFramework> MakeFramework() { return std::make_unique<TestFramework>(); }
    // One frame after ms of game time.
    void Frame(unsigned ms = 16)
    {
        Ticks::AdvanceFake(ms);
        manager->DoIt();
        manager->Render();
    }

    std::unique_ptr<TestFramework> framework;
    std::unique_ptr<AnimationManager> manager;
    std::vector<std::string> log;
};
