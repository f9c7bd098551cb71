// Dialogs on the dirty-rectangle path present exactly what a full repaint presents: random scenes
// of pictures, a pointer and a dialog with two text inputs (a blinking caret, typing, Tab), a
// slider, a button and a text are played twice, once as the screen manager renders them and once
// repainting the whole screen every frame, and every frame is compared pixel for pixel. A dialog
// that only blinks its caret presents the caret's area alone.
#include "DialogTestSupport.h"

#include <cstring>
#include <random>

#include "dialogs/DialogAttributes.h"
#include "graphics/Image.h"
#include "sprites/CastMemberCursor.h"
#include "sprites/CastMemberImage.h"

using namespace dialog_test;

namespace {

// Each play lasts this many frames, so the comparison test covers 12 seeds x 40 frames, rendered
// twice over.
constexpr int kFrames = 40;

// Builds a 32-bit surface whose colours change with every step in x and y, so a strip painted in
// the wrong place or left stale shows up as differing pixels. Without alpha the alpha mask is 0
// and the surface is opaque.
SDL_Surface* Pattern(int w, int h, int seed, bool alpha)
{
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, alpha ? 0xFF000000u : 0);
    SDL_LockSurface(s);
    for (int y = 0; y < h; ++y) {
        // Rows are reached through the pitch, which counts bytes and may be larger than w * 4.
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            // Alpha rises from 60 at the left edge to 255 at the right: for w = 12, x = 11 gives
            // 60 + 11 * 195 / 11 = 255. The max keeps a picture one pixel wide from dividing by
            // zero.
            const Uint8 a = alpha ? static_cast<Uint8>(60 + (x * 195) / std::max(1, w - 1)) : 255;
            // The casts wrap at 256 on purpose of no special value: seed 9 at x = 100 gives 360 +
            // 700 = 1060, stored as 36.
            row[x] = SDL_MapRGBA(s->format, static_cast<Uint8>(seed * 40 + x * 7), static_cast<Uint8>(y * 9 + seed),
                                 static_cast<Uint8>((x ^ y) * 5), a);
        }
    }
    SDL_UnlockSurface(s);
    return s;
}

class DialogDirtyPathTest : public DialogFixture {
protected:
    // The base set-up runs first because the attributes below take the fixture's font. The 800 x
    // 600 size must agree with the background, the pointer ranges in Play and the index arithmetic
    // in the comparison.
    void SetUp() override
    {
        DialogFixture::SetUp();
        services.appWidth = 800;
        services.appHeight = 600;
        Color white(255, 255, 255, 255), black(0, 0, 0, 255), blue(0, 0, 120, 255), grey(90, 90, 90, 255);
        look = std::make_unique<DialogAttributes>(font.get(), font.get(), nullptr);
        look->InitImages(u"", u"button.bmp", u"button.bmp", u"radio.bmp", u"check.bmp", u"custom.bmp");
        look->InitColors(white, black, grey, blue, black);
        look->InitOtherAttributes(2, 1);
    }
    void TearDown() override
    {
        // EndScene leaves manager and cast null, so a new pair is made before the base class tears
        // down. The attributes go last, since the dialogs were given a raw pointer to them.
        NewScreen(); // an empty screen for the fixture to end
        DialogFixture::TearDown();
        look.reset();
    }

    // A fresh screen for the next play of a scene.
    void NewScreen()
    {
        // The old scene must be gone before manager is replaced, because its cursor and dialogs
        // were built on the old cast.
        EndScene();
        manager = std::make_unique<AnimationManager>(&services, SDL_GetVideoSurface(), false, true);
        cast = manager->GetCast();
        // Clearing the screen keeps pixels of the previous play from hiding an area that this play
        // failed to paint.
        SDL_FillRect(SDL_GetVideoSurface(), nullptr, 0);
    }
    // Takes a scene apart from the outside in: dialogs no longer in the cast are deleted, then the
    // cursor, then the manager. Calling it without a scene does nothing.
    void EndScene()
    {
        if (!manager)
            return;
        cast->EndAnimationCycle();
        // Only dialogs that have left the cast are deleted here; those it still contains are left
        // to it. The check needs a live cast, so it comes before manager.reset().
        for (CastMember* d : owned)
            if (!cast->Contains(d))
                delete d;
        owned.clear();
        cursor.reset();
        manager.reset();
        // The pointer came from the manager just destroyed and would otherwise dangle.
        cast = nullptr;
    }

    // Canvases are kept until the fixture object itself is destroyed, across all plays. The
    // returned pointer stays valid when the vector grows, because only the unique_ptrs move.
    Canvas* Keep(SDL_Surface* s)
    {
        canvases.push_back(std::make_unique<Canvas>(s));
        return canvases.back().get();
    }
    // A picture for a member, which does not own it.
    Image* Picture(SDL_Surface* s)
    {
        images.push_back(std::make_unique<Image>(Keep(s)));
        return images.back().get();
    }

    // Copies the screen into a packed array without row padding, so index i is the pixel at (i %
    // w, i / w). The factor 4 expects a 32-bit screen.
    std::vector<Uint32> Pixels()
    {
        SDL_Surface* s = SDL_GetVideoSurface();
        std::vector<Uint32> out(static_cast<size_t>(s->w * s->h));
        for (int y = 0; y < s->h; ++y)
            std::memcpy(&out[static_cast<size_t>(y * s->w)], static_cast<Uint8*>(s->pixels) + y * s->pitch,
                        static_cast<size_t>(s->w) * 4);
        return out;
    }

    // One scene from a seed; every frame's screen.
    std::vector<std::vector<Uint32>> Play(unsigned seed, bool repaintAll, std::string& script)
    {
        // Every choice of the scene comes from this generator, so the same seed gives the same
        // scene twice. A draw made only when repaintAll is set would shift all later choices and
        // make the two plays incomparable.
        std::mt19937 rng(seed);
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        NewScreen();
        // Both plays must start at the same fake time, or carets and fades would be in different
        // phases.
        Ticks::SetFake(10000);
        cast->SetBackground(new Image(Keep(Pattern(800, 600, 3, false))));
        std::vector<CastMember*> members;
        // The count is drawn once, in the loop's initialiser, giving two to five pictures. About
        // half of them have an alpha ramp, so what lies beneath them matters to the result.
        for (int i = pick(2, 5); i > 0; --i)
            members.push_back(new CastMemberImage(cast, Picture(Pattern(pick(20, 160), pick(20, 120), pick(0, 9),
                                                                        pick(0, 1) == 1)),
                                                  pick(0, 500), pick(0, 400), pick(5, 40), false));
        Image* pointer = new Image(Keep(Pattern(12, 18, 7, true)));
        cursor = std::make_unique<CastMemberCursor>(cast, pointer, FrPoint(1, 1), nullptr, FrPoint(), nullptr, FrPoint(), 0,
                                                    0, 0);
        cursor->Move(pick(0, 799), pick(0, 599));

        auto* d = Own(new CastMemberDialog(cast, 5, look.get(), nullptr));
        DialogItem* first = d->AddTextInput(u"ab", 20, 30, 160, 24, 10, font.get(), Color(255, 255, 255, 255),
                                            Color(0, 0, 0, 255), 12, false, 0);
        d->AddTextInput(u"", 20, 70, 160, 24, 11, font.get(), Color(255, 255, 0, 255), Color(0, 0, 90, 255), 12, false,
                        0);
        DialogItem* slider = d->AddSlider(u"track.bmp", u"track2.bmp", u"knob.bmp", pick(0, 100), true, 0, 10, 110, 12);
        d->AddButton(u"button.bmp", 30, 140, 13, 0);
        d->AddText(u"Name", 200, 34);
        const int dx = pick(60, 400), dy = pick(40, 300);
        // The second argument is the auto-close time; 0 keeps the dialog up for all frames.
        d->Show(0, 0, dx, dy, false);
        script = "dialog at " + std::to_string(dx) + "," + std::to_string(dy) + "\n";

        std::vector<std::vector<Uint32>> frames;
        for (int f = 0; f < kFrames; ++f) {
            // Values 10 to 12 have no case of their own, so about three frames in thirteen change
            // nothing but the time.
            const int op = pick(0, 12);
            script += "frame " + std::to_string(f) + " op " + std::to_string(op) + "\n";
            CastMember* m = members[static_cast<size_t>(pick(0, static_cast<int>(members.size()) - 1))];
            switch (op) {
            case 0: manager->KeyDown(SDLK_x, KMOD_NONE, static_cast<Uint16>('a' + pick(0, 25))); break;
            case 1: manager->KeyDown(SDLK_BACKSPACE, KMOD_NONE, 8); break;
            case 2: manager->KeyDown(SDLK_TAB, KMOD_NONE, 9); break;
            case 3: cursor->Move(pick(0, 799), pick(0, 599)); break;
            case 4: m->Move(pick(0, 600), pick(0, 450)); break;
            // The largest picture is 160 x 120, so it reaches (760, 570) at most and stays wholly
            // on the screen.
            case 5: m->FadeOut(pick(0, 200), static_cast<unsigned>(pick(20, 200)), nullptr); break;
            case 6: // the pointer on the button or anywhere
                // The button sits at (30, 140) in the dialog, so (40, 150) is 10 pixels inside it.
                // The two coordinates are chosen separately, so about one move in four aims at
                // both.
                manager->MouseMove(pick(0, 1) ? d->GetX() + 40 : pick(0, 799), pick(0, 1) ? d->GetY() + 150 : pick(0, 599));
                break;
            case 7: // the slider dragged
                // The press must land on the knob. The track is 200 wide and the knob 20, which
                // leaves 180 of travel: at value 50 the knob starts 90 along, and 5 more is inside
                // it.
                manager->MouseDown(d->GetX() + slider->GetX() + 5 + slider->GetSliderValue() * 180 / 100,
                                   d->GetY() + slider->GetY() + 5, 1);
                // The track spans 10 to 210 in the dialog, so targets from 0 to 240 also pull the
                // knob past both ends.
                manager->MouseDrag(d->GetX() + pick(0, 240), d->GetY() + 115);
                manager->MouseUp(d->GetX() + pick(0, 240), d->GetY() + 115, 1);
                break;
            case 8: d->Move(d->GetX() + pick(-30, 30), d->GetY() + pick(-30, 30)); break;
            case 9: first->SetText(pick(0, 1) ? u"xy" : u"longer text"); break;
            default: break; // time passes: the caret blinks
            }
            // One frame in three jumps 400 to 700 ms, long enough to cross the caret's 500 ms
            // toggle often; the others take 10 to 60 ms.
            Ticks::AdvanceFake(static_cast<unsigned>(pick(1, 3) == 1 ? pick(400, 700) : pick(10, 60)));
            manager->DoIt();
            // The full repaint is requested after DoIt has moved the scene on and before Render
            // draws it, so both plays differ in this call alone.
            if (repaintAll)
                manager->RepaintAll();
            manager->Render();
            frames.push_back(Pixels());
        }
        return frames;
    }

    std::unique_ptr<DialogAttributes> look;
    std::unique_ptr<CastMemberCursor> cursor;
    std::vector<std::unique_ptr<Canvas>> canvases;
    std::vector<std::unique_ptr<Image>> images; // declared after the canvases they show: deleted first
};

TEST_F(DialogDirtyPathTest, RandomDialogScenesPresentWhatAFullRepaintPresents)
{
    for (unsigned seed = 1; seed <= 12; ++seed) {
        std::string script, replayed;
        const auto dirty = Play(seed, false, script);
        const auto full = Play(seed, true, replayed);
        // Equal scripts show that both plays made the same choices; without that a pixel
        // difference would say nothing about painting.
        ASSERT_EQ(script, replayed);
        for (size_t f = 0; f < dirty.size(); ++f) {
            size_t differ = 0, at = 0;
            // differ counts every mismatch while at keeps the first. Index 2405, for example, is
            // reported as 5,3.
            for (size_t i = 0; i < dirty[f].size(); ++i)
                if (dirty[f][i] != full[f][i] && differ++ == 0)
                    at = i;
            ASSERT_EQ(differ, 0u) << "seed " << seed << " frame " << f << " first at " << at % 800 << ","
                                  << at / 800 << "\n" << script;
        }
    }
}

// A picture that notes the areas it is painted into.
class NotedImage : public CastMemberImage {
public:
    using CastMemberImage::CastMemberImage;
    // A null clip is noted as the whole screen, so an unrestricted paint fails the bounds check
    // below rather than going unseen.
    void Paint(Canvas* canvas, Rectangle* clip) override
    {
        clips.push_back(clip ? *clip : Rectangle(0, 0, 800, 600));
        CastMemberImage::Paint(canvas, clip);
    }
    std::vector<Rectangle> clips;
};

TEST_F(DialogDirtyPathTest, ABlinkingCaretRepaintsItsInputAloneAndAStillFrameNothing)
{
    NewScreen();
    cast->SetBackground(new Image(Keep(Pattern(800, 600, 3, false))));
    // The picture covers (100, 100) to (500, 400) and so lies under the whole input box. Any
    // repaint of the box has to paint it too, which makes its clips a record of the repainted
    // areas.
    auto* under = new NotedImage(cast, Picture(Pattern(400, 300, 4, true)), 100, 100, 20, false);
    Image* pointer = new Image(Keep(Pattern(12, 18, 7, true)));
    cursor = std::make_unique<CastMemberCursor>(cast, pointer, FrPoint(1, 1), nullptr, FrPoint(), nullptr, FrPoint(), 0, 0,
                                                0);
    cursor->Move(200, 130); // over the dialog, away from the input
    auto* d = Own(new CastMemberDialog(cast, 5, look.get(), nullptr));
    DialogItem* input = d->AddTextInput(u"ab", 20, 30, 160, 24, 10, font.get(), Color(255, 255, 255, 255),
                                        Color(0, 0, 0, 255), 12, false, 0);
    d->AddButton(u"button.bmp", 30, 140, 13, 0);
    d->Show(0, 0, 150, 120, false);
    // These frames take the first painting of the scene, which is larger than a blink; the notes
    // are cleared afterwards so that only later repaints count.
    Frame(10);
    Frame(10);
    under->clips.clear();

    // The box in screen coordinates is the dialog's position plus the item's: (170, 150), 160 x
    // 24.
    const Rectangle box(static_cast<short>(150 + 20), static_cast<short>(120 + 30), 160, 24);
    int blinks = 0, stillFrames = 0;
    // 80 frames of 20 ms make 1600 ms. With a toggle every 500 ms that holds three blinks, and the
    // remaining frames must all be still.
    for (int i = 0; i < 80; ++i) {
        const bool caret = input->GetCaret();
        const size_t before = under->clips.size();
        Frame(20);
        // A frame in which the caret changed is allowed to paint, so it is counted and left out of
        // the stillness check.
        if (input->GetCaret() != caret) {
            ++blinks;
            continue;
        }
        ++stillFrames;
        EXPECT_EQ(under->clips.size(), before) << "frame " << i << ": painted though nothing changed";
    }
    EXPECT_GE(blinks, 3);
    EXPECT_GT(stillFrames, 60);
    // Without at least one noted clip the loop below would pass without checking anything.
    ASSERT_FALSE(under->clips.empty());
    for (const Rectangle& r : under->clips) {
        // The caret's frame repaints the input's box at most (rounded out to even columns).
        EXPECT_GE(r.x, box.x - 1);
        // In numbers, each clip must lie within x 169 to 331 and y 150 to 174.
        EXPECT_GE(r.y, box.y);
        EXPECT_LE(r.x + r.width, box.x + box.width + 1);
        EXPECT_LE(r.y + r.height, box.y + box.height);
    }
}

} // namespace
