#pragma once
// Painting a cast into a 32-bit software canvas and reading the pixels back: a screen host that
// counts repaints and can play a running transition, members that fill their rectangle with one
// colour, and a render pass in the order the screen manager uses.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <climits>
#include <memory>
#include <vector>

#include "core/Color.h"
#include "core/Rectangle.h"
#include "core/Ticks.h"
#include "graphics/Canvas.h"
#include "graphics/Image.h"
#include "sprites/Cast.h"
#include "sprites/CastHost.h"
#include "sprites/CastMember.h"

namespace cast_paint {

inline SDL_Surface* NewSurface(int w, int h)
{
    return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
}

inline std::unique_ptr<Canvas> NewCanvas(int w, int h, const Color& fill)
{
    auto canvas = std::make_unique<Canvas>(NewSurface(w, h));
    canvas->Clear(fill);
    return canvas;
}

const Color kRed(255, 0, 0, 255);
const Color kGreen(0, 255, 0, 255);
const Color kBlue(0, 0, 255, 255);
const Color kWhite(255, 255, 255, 255);
const Color kBlack(0, 0, 0, 255);
const Color kGrey(100, 100, 100, 255);

class FakeHost : public CastHost {
public:
    unsigned GetCurTime() override { return now; }
    void RepaintAll() override
    {
        ++repaints;
        allDirty = true;
    }
    int GetScreenWidth() override { return w; }
    int GetScreenHeight() override { return h; }
    SDL_PixelFormat* GetPaintFormat() override { return nullptr; }
    int GetMasterAlpha() override { return masterAlpha; }
    bool TransitionRunning() override { return transition; }
    bool TransitionDrawRect(Canvas*, const Rectangle& rect) override
    {
        if (!transition)
            return false;
        transitionRects.push_back(rect);
        return true;
    }
    bool ScreenFadeFullRange() override { return fullRangeFade; }

    unsigned now = 0;
    int w = 160, h = 120;
    int masterAlpha = 255;
    int repaints = 0;
    bool allDirty = false;
    bool transition = false;
    bool fullRangeFade = false;
    std::vector<Rectangle> transitionRects;
};

// Fills its rectangle with its colour, inside the clip it is given.
class PaintMember : public CastMember {
public:
    PaintMember(Cast* cast, int x, int y, int priority, int w, int h, const Color& color, int type = 0)
        : CastMember(nullptr, x, y, priority), color(color), _type(type)
    {
        _rect.width = static_cast<short>(w);
        _rect.height = static_cast<short>(h);
        if (cast)
            SetCast(cast);
    }
    int GetClassMemberType() override { return _type; }
    void Paint(Canvas* canvas, Rectangle* clip) override
    {
        ++paints;
        const Rectangle saved = canvas->GetClipRect();
        if (clip)
            canvas->SetClipRect(*clip);
        canvas->FillRect(_rect, color);
        canvas->SetClipRect(saved);
    }

    Color color;
    int paints = 0;

private:
    int _type;
};

class CastPaintFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Rectangle::SetScreenWH(host.w, host.h);
        Ticks::SetFake(10000);
        // As the screen manager makes it: transparent until a fade sets its alpha.
        fade->SetAlpha(0);
    }
    void TearDown() override { Ticks::ClearFake(); }

    PaintMember* Make(int x, int y, int priority, int w, int h, const Color& color)
    {
        return new PaintMember(&cast, x, y, priority, w, h, color);
    }

    // A background of one colour over the whole screen (the picture stays the fixture's).
    void FlatBackground(const Color& color)
    {
        backdrop = NewCanvas(host.w, host.h, color);
        cast.SetBackground(new Image(backdrop.get()));
    }

    // One rendered frame: gather the dirty rectangles, paint the background under them, the
    // members and the cursor, then end the frame.
    void Render()
    {
        cast.AddCursorChangedDirty();
        cast.AddCursorDirty();
        const bool all = host.allDirty;
        if (all) {
            screen->ClearDirtyRects();
            screen->AddDirtyRect(0, 0, static_cast<short>(host.w), static_cast<short>(host.h), true);
        } else {
            for (auto& r : cast.GetDirtyRects())
                AddToScreen(*r);
        }
        for (CastMember* m : cast.GetCastMembers()) {
            if (m->IsDirty() && !m->DirtyCollected()) {
                m->SetDirtyCollected(true);
                const Rectangle r = m->GetDirtyRect();
                if (!r.IsEmpty() && r.OnScreen() && !all)
                    AddToScreen(r);
            }
        }
        cast.ClearDirtyRects(true);
        std::vector<Rectangle> rects;
        for (auto& r : screen->GetDirtyRects())
            rects.push_back(*r);
        painted = rects;
        for (Rectangle& r : rects)
            cast.MarkMoreDirty(&r);
        for (Rectangle& r : rects)
            cast.PaintBackground(screen.get(), &r);
        cast.Paint(screen.get(), all, INT_MIN, INT_MAX);
        cast.PaintCursor(screen.get(), false);
        cast.EndAnimationCycle();
        screen->ClearDirtyRects();
        host.allDirty = false;
    }

    // A frame step at game time t followed by a render.
    void Frame(unsigned t)
    {
        host.now = t;
        cast.Animate(t, false, 0);
        Render();
    }

    Color At(int x, int y) { return screen->GetPixel(x, y); }

    FakeHost host;
    std::unique_ptr<Canvas> screen = NewCanvas(160, 120, kBlack);
    std::unique_ptr<Canvas> fade = NewCanvas(160, 120, kBlack);
    std::unique_ptr<Canvas> backdrop;
    std::unique_ptr<PaintMember> cursor;
    Cast cast{&host, fade.get()};
    std::vector<Rectangle> painted;

private:
    void AddToScreen(const Rectangle& r)
    {
        auto* copy = new Rectangle(r);
        if (!screen->AddDirtyRect(copy, false))
            delete copy;
    }
};

} // namespace cast_paint

#define EXPECT_RGB(actual, r, g, b)                 \
    do {                                            \
        const Color c_ = (actual);                  \
        EXPECT_EQ(int(c_.GetR()), (r)) << "red";   \
        EXPECT_EQ(int(c_.GetG()), (g)) << "green"; \
        EXPECT_EQ(int(c_.GetB()), (b)) << "blue";  \
    } while (0)
