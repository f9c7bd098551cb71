// The dirty-rectangle path presents exactly what a full repaint presents, for random scenes of
// every kind of member: each seeded scene is played twice, once as the screen manager renders
// it and once repainting the whole screen every frame, and every frame is compared pixel for
// pixel. ORVEX_DIRTY_SCENES sets how many scenes run (200 by default).
#include "ScreenTestSupport.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

#include "core/TextConvert.h"
#include "graphics/Font.h"
#include "graphics/Image.h"
#include "graphics/ImageResource.h"
#include "sprites/CastMemberAnimationManager.h"
#include "sprites/CastMemberButton.h"
#include "sprites/CastMemberImage.h"
#include "sprites/CastMemberText.h"
#include "sprites/CastMemberTextImage.h"
#include "sprites/CastMemberTooltip.h"
#include "support/TestEnv.h"

namespace {

// Each frame of both plays is copied and compared whole, so these sizes set the cost of a seed:
// 128 * 96 = 12288 pixels a frame, 14 frames, two plays.
constexpr int kW = 128, kH = 96;
constexpr int kFrames = 14;

std::string FontFile() { return orvex_test::DataPath("fonts/DejaVuSans.ttf"); }

// A picture with a pattern in every pixel, so that a misplaced or missing repaint shows.
SDL_Surface* Pattern(int w, int h, int seed, bool alpha)
{
    // An alpha mask of 0 gives a surface without an alpha channel, so the same pattern serves for
    // both opaque and translucent pictures.
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, alpha ? 0xFF000000u : 0);
    SDL_LockSurface(s);
    for (int y = 0; y < h; ++y) {
        // The pitch counts bytes and may be larger than w * 4, so the row offset is added to a
        // byte pointer before the cast to pixels.
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            // Alpha climbs from 0 in the left column to 255 in the right one: with w = 8, column 3
            // gets 3 * 255 / 7 = 109. The max keeps a picture one pixel wide from dividing by
            // zero.
            const Uint8 a = alpha ? static_cast<Uint8>((x * 255) / std::max(1, w - 1)) : 255;
            // The casts wrap at 256, so seed 9 starts its red at 360 - 256 = 104. Neighbouring
            // pixels still differ, which is what makes a shift by one pixel visible.
            row[x] = SDL_MapRGBA(s->format, static_cast<Uint8>(seed * 40 + x * 7), static_cast<Uint8>(y * 9 + seed),
                                 static_cast<Uint8>((x ^ y) * 5), a);
        }
    }
    SDL_UnlockSurface(s);
    return s;
}

// The pictures a scene shows; they outlive its screen.
struct Pictures {
    // Growing these vectors moves only the owning pointers, so the raw pointers already given to
    // members stay valid. Images are declared after the canvases they are built on and therefore
    // go first.
    std::vector<std::unique_ptr<Canvas>> canvases;
    std::vector<std::unique_ptr<Image>> images;
    std::vector<std::unique_ptr<ImageResource>> grids;

    Image* Plain(int w, int h, int seed, bool alpha)
    {
        canvases.push_back(std::make_unique<Canvas>(Pattern(w, h, seed, alpha)));
        images.push_back(std::make_unique<Image>(canvases.back().get()));
        return images.back().get();
    }
    // A grid of frames, each with its own pattern; owned here unless handed over.
    ImageResource* Grid(int columns, int frameW, int frameH, int seed)
    {
        auto* grid = new ImageResource(columns, 1, frameW, frameH, nullptr, false);
        for (int c = 0; c < columns; ++c) {
            SDL_Surface* p = Pattern(frameW, frameH, seed + c, false);
            // A blit reads only the position of its target rectangle, so width and height can stay
            // 0. With frames 20 wide, frame 2 lands at x = 40.
            SDL_Rect to{static_cast<Sint16>(c * frameW), 0, 0, 0};
            SDL_BlitSurface(p, nullptr, grid->GetSurface(), &to);
            SDL_FreeSurface(p);
        }
        return grid;
    }
};

// What the scenes did, so that a change to them cannot quietly stop testing a kind of member.
struct Tally {
    // The size must agree with kKinds, the cases of AddMember and the loop over kinds at the end
    // of the test.
    int kinds[11] = {};
    // This and nestedFrames grow once per visible member, so a frame showing two nested screens
    // adds two; fadedFrames grows at most once a frame.
    int tooltipFrames = 0;
    int nestedFrames = 0;
    int fadedFrames = 0;
};

// Two scenes built from one seed must draw the same random numbers in the same order, so nothing
// that depends on _repaintAll or _tally may call Pick.
class Scene {
public:
    Scene(unsigned seed, bool repaintAll, Font* font, Tally* tally)
        : _rng(seed), _repaintAll(repaintAll), _font(font), _tally(tally)
    {
        // Both plays start at the same fake time, so movements and fades driven by the clock reach
        // the same state in the same frame.
        Ticks::SetFake(50000);
        _framework.GetGameConfig()->_windowsDelay = 0;
        WideScreenMode::Reset();
        Rectangle::SetScreenWH(kW, kH);
        SDL_Surface* screen = WideScreenSetVideoMode(kW, kH, 32, 0, false);
        _manager = std::make_unique<AnimationManager>(&_framework, screen, false, true);
        _framework._animationManager = _manager.get();
        // The temporary stream closes at the end of this statement, so the whole file is on disk
        // before a member of kind 8 names it as its tooltip configuration.
        std::ofstream("tip.cfg") << "[font]\nfont=" << FontFile() << "\nfontsize=9\n"
                                 << "[appearance]\nfadein=60\nfadeout=60\ncursoroffsetx=3\ncursoroffsety=2\n"
                                 << "[bodytext]\nline1=Tip\nline2=two lines\n";
    }
    // The framework's raw pointer is cleared before the manager it points to is destroyed. The
    // screen mode and the clock are shared by the whole program, so they are put back for the next
    // scene.
    ~Scene()
    {
        _framework._animationManager = nullptr;
        _manager.reset();
        WideScreenMode::Reset();
        Ticks::ClearFake();
    }

    // Runs the steps of each frame, moves the clock, updates the screens, renders them and copies
    // the pixels. The script collects every choice, both to compare the two plays and to describe
    // a failing scene.
    std::vector<std::vector<Uint32>> Play(std::string& script)
    {
        Cast* cast = _manager->GetCast();
        cast->SetBackground(Background());
        const int count = Pick(3, 7);
        for (int i = 0; i < count; ++i)
            AddMember(cast, Pick(0, kKinds - 1), script);
        std::vector<std::vector<Uint32>> frames;
        for (int f = 0; f < kFrames; ++f) {
            script += "frame " + std::to_string(f) + ":";
            const int ops = Pick(0, 3);
            for (int i = 0; i < ops; ++i)
                Step(cast, script);
            script += "\n";
            // A frame lasts 10 to 60 ms, so the whole scene spans 140 to 840 ms, and effects can
            // start, be caught halfway and finish within it.
            Ticks::AdvanceFake(static_cast<unsigned>(Pick(10, 60)));
            for (AnimationManager* inner : _inner)
                inner->DoIt();
            _manager->DoIt();
            // Nested screens render before the outer one, so their pictures are up to date when
            // the outer frame is drawn. The forced repaint comes directly before each render, and
            // is the only difference between the two plays.
            for (AnimationManager* inner : _inner) {
                if (_repaintAll)
                    inner->RepaintAll();
                inner->Render();
            }
            if (_repaintAll)
                _manager->RepaintAll();
            _manager->Render();
            // The next frame draws over the same surface, so the pixels have to be copied now.
            frames.push_back(Pixels());
            Count(cast);
        }
        return frames;
    }

private:
    static constexpr int kKinds = 11;

    // Counts after rendering and looks only at visible members of the outer cast. A tooltip whose
    // alpha is still 0 shows nothing and is not counted.
    void Count(Cast* cast)
    {
        if (!_tally)
            return;
        for (CastMember* m : cast->GetCastMembers()) {
            if (!m->IsVisible())
                continue;
            if (dynamic_cast<CastMemberTooltip*>(m) && m->GetAlpha() > 0)
                ++_tally->tooltipFrames;
            else if (dynamic_cast<CastMemberAnimationManager*>(m) && static_cast<CastMemberAnimationManager*>(m)->GetSecondaryAnim())
                ++_tally->nestedFrames;
        }
        if (_manager->GetMasterAlpha() < 255)
            ++_tally->fadedFrames;
    }

    // Both ends are included. The compiler chooses the order of several picks within one argument
    // list, so a seed stands for the same scene only within one build, which is enough for two
    // plays in one run.
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(_rng); }
    bool Chance(int percent) { return Pick(1, 100) <= percent; }

    // The cast receives the Image while the canvas stays in _pictures. The pattern's seed is
    // fixed, so the background uses no random number.
    Image* Background()
    {
        _pictures.canvases.push_back(std::make_unique<Canvas>(Pattern(kW, kH, 3, false)));
        return new Image(_pictures.canvases.back().get());
    }

    // Packs the rows without padding, so pixel (x, y) sits at y * kW + x, the layout the failure
    // message turns back into coordinates. Four bytes a pixel match the 32-bit mode set in the
    // constructor.
    std::vector<Uint32> Pixels()
    {
        SDL_Surface* s = _manager->GetSurface();
        std::vector<Uint32> out(static_cast<size_t>(kW * kH));
        for (int y = 0; y < kH; ++y)
            std::memcpy(&out[static_cast<size_t>(y * kW)], static_cast<Uint8*>(s->pixels) + y * s->pitch, kW * 4);
        return out;
    }

    void AddMember(Cast* cast, int kind, std::string& script)
    {
        // Positions start left of and above the screen, and reach close to its far edges, so
        // members are often cut off by a border.
        const int x = Pick(-20, kW - 10), y = Pick(-15, kH - 8), priority = Pick(1, 40);
        const int w = Pick(8, 40), h = Pick(6, 30);
        CastMember* m = nullptr;
        switch (kind) {
        case 0: // a picture with per-pixel alpha
            m = new CastMemberImage(cast, _pictures.Plain(w, h, Pick(0, 9), true), x, y, priority, false);
            break;
        case 1: { // a keyed picture with holes
            Image* picture = _pictures.Plain(w, h, Pick(0, 9), false);
            SDL_Surface* s = picture->GetCanvas()->GetSurface();
            SDL_Rect hole{static_cast<Sint16>(w / 4), static_cast<Sint16>(h / 4), static_cast<Uint16>(w / 2),
                          static_cast<Uint16>(h / 2)};
            // The hole must have exactly the colour given to UseTransparency below. For a 40 x 30
            // picture it starts at (10, 7) and measures 20 x 15.
            SDL_FillRect(s, &hole, SDL_MapRGB(s->format, 255, 0, 255));
            auto* image = new CastMemberImage(cast, picture, x, y, priority, false);
            image->UseTransparency(Color(255, 0, 255, 255));
            m = image;
            break;
        }
        case 2: { // scaled
            auto* image = new CastMemberImage(cast, _pictures.Plain(w, h, Pick(0, 9), Chance(50)), x, y, priority,
                                              false);
            image->SetScale(Pick(5, 17) / 10.0f, Pick(5, 17) / 10.0f);
            m = image;
            break;
        }
        case 3: { // skewed
            auto* image = new CastMemberImage(cast, _pictures.Plain(w, h, Pick(0, 9), false), x, y, priority, false);
            image->SetSkew(Pick(5, 70), Chance(50));
            m = image;
            break;
        }
        case 4: { // a mirrored frame of a grid
            // Unlike the button's grid further down, this one stays with _pictures, and the member
            // only borrows it.
            _pictures.grids.emplace_back(_pictures.Grid(2, w, h, Pick(0, 9)));
            auto* image = new CastMemberImage(cast, x, y, priority, _pictures.grids.back().get(), Pick(0, 1), 0);
            // The two directions are chosen separately, so 30% of 50%, about 15 in 100, stay
            // unmirrored.
            if (Chance(70))
                image->MirrorHorizontal(true);
            if (Chance(50))
                image->MirrorVertical(true);
            m = image;
            break;
        }
        case 5: { // with a drop shadow
            auto* image = new CastMemberImage(cast, _pictures.Plain(w, h, Pick(0, 9), Chance(30)), x, y, priority,
                                              false);
            // Offsets from -4 to 5 let the shadow stick out on any side of the picture, so the
            // repainted area has to cover more than the picture itself.
            image->SetDropShadow(Pick(-4, 5), Pick(-4, 5), Color(0, 0, 0, 255), Pick(60, 200));
            m = image;
            break;
        }
        case 6: { // a text, a button when its colours differ
            const Color normal(255, 255, 255, 255);
            const Color highlight = Chance(50) ? Color(255, 200, 0, 255) : normal;
            auto* text = new CastMemberText(cast, Chance(50) ? u"Hover" : u"gjy Ag", _font, normal, highlight,
                                            Color(0, 0, 0, 255), Pick(20, 70), x, y, priority);
            text->SetShadowDist(Pick(0, 2));
            text->Justify(Pick(1, 3));
            text->SetText(text->GetText()); // the new distance and justification take effect
            if (Chance(40))
                text->SetDropShadow(Pick(1, 3), Pick(1, 3), Color(0, 0, 0, 255), 128);
            m = text;
            break;
        }
        case 7: { // a text image
            auto* text = new CastMemberTextImage(cast, Chance(50) ? u"Text image" : u"jQ", _font,
                                                 Color(200, 230, 255, 255), x, y, priority, Pick(0, 60), Pick(0, 2));
            if (Chance(40))
                text->SetDropShadow(2, 2, Color(0, 0, 0, 255), 150);
            m = text;
            break;
        }
        case 8: { // a sprite whose hover shows a tooltip
            auto* image = new CastMemberImage(cast, _pictures.Plain(w, h, Pick(0, 9), false), x, y, priority, false);
            image->SetTooltipCfg(u"tip.cfg");
            m = image;
            break;
        }
        case 9: { // a button over a grid of three looks (it owns the grid)
            // The grid must not be put into _pictures.grids as well, since it would then be
            // deleted twice.
            auto* button = new CastMemberButton(cast, 7, x, y, priority, _pictures.Grid(3, w, h, Pick(0, 9)));
            m = button;
            break;
        }
        default: { // a nested screen with a few sprites of its own
            auto* nested = new CastMemberAnimationManager(&_framework, cast, Dimension(Pick(30, 60), Pick(20, 45)), x,
                                                          y, priority, true);
            AnimationManager* inner = nested->GetSecondaryAnim();
            // Without an inner screen m stays null, so the member is neither recorded for later
            // steps nor tallied.
            if (!inner)
                break;
            // Play uses these raw pointers in every frame. That holds because no step deletes a
            // member.
            _inner.push_back(inner);
            Cast* innerCast = inner->GetCast();
            // The inner sprites are not added to _members, so steps never pick them directly. Some
            // lie partly or wholly outside the nested screen, which tests its clipping.
            for (int i = Pick(1, 3); i > 0; --i)
                new CastMemberImage(innerCast, _pictures.Plain(Pick(6, 20), Pick(5, 15), Pick(0, 9), Chance(50)),
                                    Pick(-5, 40), Pick(-5, 30), Pick(1, 9), false);
            m = nested;
            break;
        }
        }
        if (m) {
            // Pointer steps need members that take input, or hovering and pressing would change
            // nothing.
            m->AllowInput(true);
            _members.push_back(m);
            if (_tally)
                ++_tally->kinds[kind];
        }
        script += "add member " + std::to_string(_members.size() - 1) + " kind " + std::to_string(kind) + " at " + std::to_string(x) + "," + std::to_string(y) +
                  " priority " + std::to_string(priority) + "\n";
    }

    // Gives the number used in the script, or -1 for the null that AnyMember returns when there
    // are no members.
    int IndexOf(CastMember* m) const
    {
        for (size_t i = 0; i < _members.size(); ++i)
            if (_members[i] == m)
                return static_cast<int>(i);
        return -1;
    }

    CastMember* AnyMember()
    {
        if (_members.empty())
            return nullptr;
        return _members[static_cast<size_t>(Pick(0, static_cast<int>(_members.size()) - 1))];
    }

    // Draws the operation and a member first, even for operations that ignore the member, and logs
    // both before acting. Only 13 reaches the default case, so about one step in 14 adds a member.
    void Step(Cast* cast, std::string& script)
    {
        const int op = Pick(0, 13);
        CastMember* m = AnyMember();
        script += " op" + std::to_string(op) + "(member " + std::to_string(IndexOf(m)) + ")";
        switch (op) {
        case 0:
            if (m)
                m->Move(Pick(-20, kW), Pick(-15, kH));
            break;
        case 1:
            if (m)
                m->MoveTo(Pick(-10, kW - 10), Pick(-10, kH - 10), static_cast<unsigned>(Pick(30, 300)));
            break;
        case 2:
            if (m)
                m->FadeOut(Pick(0, 120), static_cast<unsigned>(Pick(20, 200)), nullptr);
            break;
        case 3:
            if (m)
                m->FadeIn(255, static_cast<unsigned>(Pick(20, 200)), nullptr);
            break;
        case 4: // the pointer moves (buttons and text buttons light up)
            _manager->MouseMove(Pick(0, kW - 1), Pick(0, kH - 1));
            break;
        case 5: // the pointer rests: hover, tooltips
            // Aims two pixels inside the member's corner, because a random point would hit a
            // sprite with a tooltip far less often.
            if (m)
                cast->MouseHover(m->GetX() + 2, m->GetY() + 2);
            break;
        case 6:
            cast->MouseHoverEnded(Pick(0, kW - 1), Pick(0, kH - 1), false);
            break;
        case 7:
            if (m)
                m->Show(!m->IsVisible());
            break;
        case 8:
            // Changes the stacking without moving anything, so the overlap must be redrawn
            // although no position changed.
            if (m)
                m->SetPriority(Pick(1, 40));
            break;
        case 9:
            // Texts are tried before images, so a text that also counts as an image gets new words
            // and not a new alpha. A null member fails every cast and nothing happens.
            if (auto* text = dynamic_cast<CastMemberText*>(m))
                text->SetText(Chance(50) ? u"Changed" : u"y");
            else if (auto* textImage = dynamic_cast<CastMemberTextImage*>(m))
                textImage->SetText(Chance(50) ? u"Other text" : u"g", true);
            else if (auto* image = dynamic_cast<CastMemberImage*>(m))
                image->SetAlpha(Pick(40, 255));
            break;
        case 10: // a press and its release
            // Press and release have separate random points, so a button may be pressed and the
            // pointer released elsewhere.
            _manager->MouseDown(Pick(0, kW - 1), Pick(0, kH - 1), 1);
            _manager->MouseUp(Pick(0, kW - 1), Pick(0, kH - 1), 1);
            break;
        case 11: // a screen fade now and then
            if (Chance(50))
                _manager->FadeTo(Pick(60, 255), static_cast<unsigned>(Pick(20, 150)), nullptr);
            break;
        case 12:
            // A nested screen also passes the image cast, so it is excluded by a second one.
            if (auto* image = dynamic_cast<CastMemberImage*>(m))
                if (!dynamic_cast<CastMemberAnimationManager*>(m))
                    image->SetScale(Pick(5, 15) / 10.0f, 0.0f);
            break;
        default:
            // This may append to _inner, which is fine here because Play walks that list only
            // after the steps of the frame are done.
            AddMember(cast, Pick(0, kKinds - 1), script);
            break;
        }
    }

    std::mt19937 _rng;
    bool _repaintAll;
    Font* _font;
    Tally* _tally;
    Pictures _pictures; // outlives the screen and its members
    // Declared before _manager, which was given its address, so it is destroyed later.
    TestFramework _framework;
    std::unique_ptr<AnimationManager> _manager;
    std::vector<CastMember*> _members;
    std::vector<AnimationManager*> _inner;
};

// An unset variable, text that is no number, zero and negative values all give 200.
int SceneCount()
{
    const char* text = std::getenv("ORVEX_DIRTY_SCENES");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 200;
}

TEST(DirtyPathPropertyTest, RandomScenesPresentWhatAFullRepaintPresents)
{
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    {
        // The enclosing block closes the font before SDL_Quit runs.
        Font font(TextConvert::FromUtf8(FontFile()), 11);
        ASSERT_TRUE(font.IsOpen());
        const int scenes = SceneCount();
        Tally tally;
        for (int seed = 1; seed <= scenes; ++seed) {
            std::string script, replayed;
            std::vector<std::vector<Uint32>> dirty, full;
            {
                // Each scene has its own block: the first must be gone before the second starts,
                // because both use the one video screen and the one fake clock.
                Scene scene(static_cast<unsigned>(seed), false, &font, &tally);
                dirty = scene.Play(script);
            }
            {
                Scene scene(static_cast<unsigned>(seed), true, &font, nullptr);
                full = scene.Play(replayed);
            }
            // If the plays had drifted apart in their random choices, differing pixels would say
            // nothing about repainting, so this is checked first.
            ASSERT_EQ(script, replayed) << "the two plays of a scene must be the same";
            ASSERT_EQ(dirty.size(), full.size());
            for (size_t f = 0; f < dirty.size(); ++f) {
                size_t differing = 0, first = 0;
                for (size_t p = 0; p < dirty[f].size(); ++p) {
                    // The counter moves only when two pixels differ, and its old value 0 marks the
                    // first of them.
                    if (dirty[f][p] != full[f][p] && differing++ == 0)
                        first = p;
                }
                // The index is turned back into a position: 300 gives x = 300 % 128 = 44 and y =
                // 300 / 128 = 2.
                ASSERT_EQ(differing, 0u) << "seed " << seed << ", frame " << f << ", first at " << first % kW
                                         << "," << first / kW << "\n"
                                         << script;
            }
        }
        // Smaller runs may miss a kind by chance. With 200 scenes the opening members alone
        // average five a scene, 1000 in all or about 91 of each kind, far above the limit of 10.
        if (scenes >= 200) {
            for (int kind = 0; kind < 11; ++kind)
                EXPECT_GT(tally.kinds[kind], 10) << "kind " << kind;
            EXPECT_GT(tally.tooltipFrames, 10);
            EXPECT_GT(tally.nestedFrames, 10);
            EXPECT_GT(tally.fadedFrames, 10);
        }
    }
    SDL_Quit();
}

} // namespace
