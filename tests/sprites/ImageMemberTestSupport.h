#pragma once
// Shared pieces of the image-member tests: a cast on a driven game clock, a frame grid written
// into the test's folder, a member that records the states it enters, and a recording listener.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/ConfigFile.h"
#include "core/CueListener.h"
#include "core/Debug.h"
#include "core/Rectangle.h"
#include "core/TextConvert.h"
#include "core/Ticks.h"
#include "graphics/Canvas.h"
#include "graphics/ImageResources.h"
#include "shell/Framework.h"
#include "sprites/Cast.h"
#include "sprites/CastMemberImage.h"
#include "sprites/RemoveListener.h"
#include "support/TestEnv.h"

namespace image_test {

// A copy of the committed script in the test's folder (reading a configuration file writes its
// scrambled companion beside it, which must not land in the source tree).
inline std::u16string Script(const char* name)
{
    std::filesystem::copy_file(orvex_test::DataPath(std::string("anim/") + name), name,
                               std::filesystem::copy_options::overwrite_existing);
    return TextConvert::FromUtf8(name);
}

// grid8.bmp: 8 columns x 2 rows of 10 x 10 frames. Each frame is filled with
// (column * 30, row * 100 + 50, 90) except its top-left pixel and a 2 x 2 hole at (4, 4),
// which are magenta, the colour key.
constexpr int kFrameW = 10, kFrameH = 10;
inline Color FrameColour(int column, int row)
{
    return Color(static_cast<unsigned char>(column * 30), static_cast<unsigned char>(row * 100 + 50), 90, 255);
}
inline void WriteGrid(const std::string& path)
{
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 8 * kFrameW, 2 * kFrameH, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    Color magenta(255, 0, 255, 255);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 8; ++col)
            for (int y = 0; y < kFrameH; ++y)
                for (int x = 0; x < kFrameW; ++x) {
                    const bool key = (x == 0 && y == 0) || (x >= 4 && x < 6 && y >= 4 && y < 6);
                    Color c = key ? magenta : FrameColour(col, row);
                    Canvas::SetPixel(s, col * kFrameW + x, row * kFrameH + y, c);
                }
    SDL_SaveBMP(s, path.c_str());
    SDL_FreeSurface(s);
}

struct Heard {
    int type;
    int value;
    bool point;
    CastMember* member;
    unsigned time;
};

class Listener : public CueListener, public RemoveListener {
public:
    void Cue(CastMember* member, int type, int value) override { heard.push_back({type, value, false, member, now}); }
    void CuePoint(CastMember* member, int type, int point) override
    {
        heard.push_back({type, point, true, member, now});
    }
    void Remove(CastMember* member, bool deleting) override
    {
        (void)member;
        removed += 1;
        deleted += deleting ? 1 : 0;
    }
    int Count(int type, bool point = false) const
    {
        int n = 0;
        for (const auto& h : heard)
            n += (h.type == type && h.point == point) ? 1 : 0;
        return n;
    }
    std::vector<Heard> heard;
    unsigned now = 0;
    int removed = 0, deleted = 0;
};

// Records every state entered (and when) before running it.
class ScriptedImage : public CastMemberImage {
public:
    using CastMemberImage::CastMemberImage;
    ~ScriptedImage() override
    {
        if (deletedFlag)
            *deletedFlag = true;
    }
    void DoState(int state) override
    {
        entered.push_back({state, _curTime});
        CastMemberImage::DoState(state);
    }
    void OnBroadcast(CastMember* sender, const std::u16string& message, const BroadcastArgs& args) override
    {
        (void)sender;
        (void)args;
        messages.push_back(message);
    }
    std::vector<int> States() const
    {
        std::vector<int> s;
        for (const auto& e : entered)
            s.push_back(e.state);
        return s;
    }
    unsigned EnteredAt(int state, int occurrence = 0) const
    {
        for (const auto& e : entered)
            if (e.state == state && occurrence-- == 0)
                return e.time;
        return ~0u;
    }
    struct Entry { int state; unsigned time; };
    std::vector<Entry> entered;
    std::vector<std::u16string> messages;
    bool* deletedFlag = nullptr;
};

// A member that only listens to broadcasts.
class Sibling : public CastMember {
public:
    explicit Sibling(Cast* cast) : CastMember(cast, 0, 0, 5) {}
    void OnBroadcast(CastMember* sender, const std::u16string& message, const BroadcastArgs& args) override
    {
        (void)args;
        senders.push_back(sender);
        messages.push_back(message);
    }
    std::vector<CastMember*> senders;
    std::vector<std::u16string> messages;
};

class ImageFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Debug::ResetForTest();
        Rectangle::SetScreenWH(800, 600);
        Ticks::SetFake(10000);
        WriteGrid("grid8.bmp");
        // The framework starts with no format for new surfaces; pictures are then converted
        // to a 32-bit screen format, as the game's are.
        app = std::make_unique<Framework>();
        format.reset(SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 32, 0xFF0000, 0xFF00, 0xFF, 0));
        Canvas::SetDefaultPixelFormat(format->format);
        cast = std::make_unique<Cast>(nullptr, nullptr);
    }
    void TearDown() override
    {
        cast.reset();
        index.reset();
        app.reset();
        Canvas::SetDefaultPixelFormat(nullptr);
        format.reset();
        Ticks::ClearFake();
        Debug::ResetForTest();
    }
    // An index "cfg/images.cfg" with the grid under the key "grid" (and a one-frame "solid").
    void MakeIndex()
    {
        SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 6, 4, 32, 0xFF0000, 0xFF00, 0xFF, 0);
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 10, 200, 30));
        SDL_SaveBMP(s, "solid.bmp");
        SDL_FreeSurface(s);
        std::filesystem::create_directories("cfg");
        std::ofstream("cfg/images.cfg") << "[images]\ngrid=grid8.bmp,8,2\nsolid=solid.bmp\n";
        index = std::make_unique<ImageResources>();
    }
    ScriptedImage* Start(const char* script, int variant = 0, bool noStart = false)
    {
        auto* m = new ScriptedImage(Script(script), nullptr, &listener, &listener);
        m->SetCast(cast.get());
        m->StartAnimation(variant, noStart);
        return m;
    }
    // One frame at game time t.
    void Step(unsigned t)
    {
        now = t;
        listener.now = t;
        cast->Animate(t, false, 0);
        cast->EndAnimationCycle();
    }
    // Every ms from the last step up to t.
    void StepTo(unsigned t)
    {
        while (now < t)
            Step(now + 1);
    }

    struct SurfaceFree {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    std::unique_ptr<SDL_Surface, SurfaceFree> format;
    std::unique_ptr<Framework> app;
    std::unique_ptr<ImageResources> index;
    std::unique_ptr<Cast> cast;
    Listener listener;
    unsigned now = 0;
};

} // namespace image_test
