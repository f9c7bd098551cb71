// One frame with a resizable dialog open over a busy screen: 200 text members glide about
// under a framed question dialog with body text and two buttons, built from its description;
// the screen manager steps and paints the frame.
#include "Baseline.h"

#include <SDL/SDL.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

#include "BenchScreen.h"
#include "GlidingTexts.h"
#include "core/ConfigFile.h"
#include "core/TextConvert.h"
#include "core/Ticks.h"
#include "dialogs/CastMemberDialogResizable.h"
#include "dialogs/DialogAttributes.h"
#include "dialogs/DialogItem.h"
#include "graphics/Canvas.h"
#include "graphics/Font.h"
#include "graphics/Image.h"
#include "sprites/AnimationManager.h"
#include "sprites/Cast.h"
#include "sprites/CastMemberImage.h"

namespace {

constexpr int kMembers = 200;

// Cell (c, r) starts at pixel (c * w, r * h), and the red part grows by 20 per column: shade 80
// over four frames gives 80, 100, 120 and 140. Rows look alike. The zero alpha mask makes the
// picture opaque.
void WriteStrip(const std::string& path, int frames, int rows, int w, int h, Uint8 shade)
{
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, frames * w, rows * h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < frames; ++c) {
            SDL_Rect area = {static_cast<Sint16>(c * w), static_cast<Sint16>(r * h), static_cast<Uint16>(w),
                             static_cast<Uint16>(h)};
            SDL_FillRect(s, &area, SDL_MapRGB(s->format, static_cast<Uint8>(shade + c * 20), 60, 120));
        }
    SDL_SaveBMP(s, path.c_str());
    SDL_FreeSurface(s);
}

// The description and its pictures, in a folder of its own (a run writes nothing into the
// source tree).
void WriteDescription()
{
    // The names here are relative, so the working folder must already be the temporary one; the
    // constructor of Scene changes to it before calling this.
    std::filesystem::copy_file(ORVEX_BENCH_DATA_DIR "/fonts/DejaVuSans.ttf", "DejaVuSans.ttf",
                               std::filesystem::copy_options::overwrite_existing);
    // The sheet is 48x48, nine 16x16 tiles, and has to agree with tilecols=3 and tilerows=3 below.
    // Each button strip is 384x30, four 96-pixel pictures side by side.
    WriteStrip("frame.bmp", 3, 3, 16, 16, 30);
    WriteStrip("ok.bmp", 4, 1, 96, 30, 80);
    WriteStrip("cancel.bmp", 4, 1, 96, 30, 120);
    // The unnamed stream closes at the end of this statement, so the whole text is on disk before
    // ConfigFile opens it.
    std::ofstream("quit.cfg") << "[dialog]\ncontrols=list\ntext=Do you really want to leave the game?@Your progress "
                                 "is saved.\nfont=DejaVuSans.ttf\nfontsize=18\nshortestfullline=330\nmargin=24\n"
                                 "[list]\n1=bg\n2=ok\n3=cancel\n"
                                 "[bg]\ntype=background\nimg=frame.bmp\ntilecols=3\ntilerows=3\nheaderheight=0\n"
                                 "[ok]\ntype=button\nimg=ok.bmp\nid=1\npin=9\n"
                                 "[cancel]\ntype=button\nimg=cancel.bmp\nid=2\npin=10\nexitcode=2\n";
}

// Holds all that one run of the dialog benchmark needs, with its temporary working folder. The
// order of setting up and taking down matters, because cast members use the font and the
// configuration by plain pointer.
class Scene {
public:
    Scene()
    {
        _previous = std::filesystem::current_path();
        // A writable array and not a literal, since mkdtemp replaces the X's in place.
        char folder[] = "/tmp/orvex-dialog-bench-XXXXXX";
        // _folder is set only when the folder was made and entered. Left empty, it tells the
        // destructor that there is nothing to leave or remove.
        if (mkdtemp(folder) && chdir(folder) == 0)
            _folder = folder;
        _screen = std::make_unique<orvex_bench::BenchScreen>();
        Cast* cast = _screen->manager->GetCast();
        // Priorities run from 2 through 21, with ten of the 200 members at each.
        _texts = std::make_unique<orvex_bench::GlidingTexts>(cast, kMembers, 2);
        WriteDescription();
        // Must come after WriteDescription, which makes the file. The dialog gets this object by
        // pointer, so it stays alive until the screen has closed.
        _config = std::make_unique<ConfigFile>(u"quit.cfg");
        auto* dialog = new CastMemberDialogResizable(_config.get(), cast, 5, nullptr, nullptr);
        dialog->Init(_config.get(), u"dialog");
        dialog->Show(0, 0, -1, -1, false);
    }

    ~Scene()
    {
        _screen->Close(); // deletes the cast, its members and the dialog before the fonts go
        _config.reset();
        // The old working folder is restored first, so the process is not left standing in a
        // deleted one. The error_code overloads report failure without throwing, as a destructor
        // needs.
        if (!_folder.empty()) {
            std::error_code ec;
            std::filesystem::current_path(_previous, ec);
            std::filesystem::remove_all(_folder, ec);
        }
    }

    void Frame()
    {
        // Members that have arrived get their next target before the manager steps, so none spends
        // this frame without one.
        _texts->Step();
        _screen->manager->DoIt();
        _screen->manager->Render();
    }

private:
    std::filesystem::path _previous;
    std::string _folder;
    std::unique_ptr<orvex_bench::BenchScreen> _screen;
    // Declared after _screen and so destroyed before it. Without the explicit Close in the
    // destructor, the font in here would go while text members still pointed to it.
    std::unique_ptr<orvex_bench::GlidingTexts> _texts;
    std::unique_ptr<ConfigFile> _config;
};

void BM_FrameWithResizableDialogOverBusyScreen(benchmark::State& state)
{
    Scene scene;
    for (int i = 0; i < 10; ++i)
        scene.Frame(); // settle: every member under way, the dialog faded in
    // The clock starts after the set-up and the ten settling frames, so neither counts.
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        scene.Frame();
    // Passes the seconds of the whole loop, not of one frame. The scene is torn down after this
    // call, outside the measured time.
    orvex_bench::ReportRatio(state, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}
BENCHMARK(BM_FrameWithResizableDialogOverBusyScreen)->Unit(benchmark::kMicrosecond);

// Makes a gradient: red follows x, green follows y, and both wrap at 256. With alpha it rises from
// left to right: at w = 180 from 40 to 40 + 179 * 200 / 180 = 238, so no pixel is fully clear or
// fully opaque.
SDL_Surface* Shaded(int w, int h, bool alpha, Uint8 seed)
{
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, alpha ? 0xFF000000u : 0);
    for (int y = 0; y < h; ++y) {
        // The pitch counts bytes and may be larger than w * 4, so the row is found in bytes before
        // the cast to pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x)
            row[x] = SDL_MapRGBA(s->format, static_cast<Uint8>(seed + x), static_cast<Uint8>(y), 90,
                                 static_cast<Uint8>(alpha ? 40 + (x * 200) / w : 255));
    }
    return s;
}

// A still screen (a background, twelve pictures with per-pixel alpha, a dialog over them with
// a focused text input and a text) in which only the caret blinks: every frame is one blink.
void BM_FrameOnlyACaretChanges(benchmark::State& state)
{
    // Set before the screen is built, so that everything in the block runs on the fake clock and
    // time moves only through AdvanceFake.
    Ticks::SetFake(100000);
    {
        orvex_bench::BenchScreen screen;
        Cast* cast = screen.manager->GetCast();
        // This canvas, the pictures, the images and the font are declared after the screen and
        // would be destroyed before it; that is why the block ends with an explicit Close.
        auto background = std::make_unique<Canvas>(Shaded(800, 600, false, 10));
        cast->SetBackground(new Image(background.get()));
        std::vector<std::unique_ptr<Canvas>> pictures;
        std::vector<std::unique_ptr<Image>> images;
        // Four columns and three rows, 150 apart: i = 5 lands at (250, 230). The pictures are 180
        // wide, so neighbours in a row overlap by 30 pixels and their alpha is blended twice
        // there.
        for (int i = 0; i < 12; ++i) {
            pictures.push_back(std::make_unique<Canvas>(Shaded(180, 140, true, static_cast<Uint8>(i * 20))));
            images.push_back(std::make_unique<Image>(pictures.back().get()));
            new CastMemberImage(cast, images.back().get(), 100 + (i % 4) * 150, 80 + (i / 4) * 150, 20 + i, false);
        }
        Font font(TextConvert::FromUtf8(ORVEX_BENCH_DATA_DIR "/fonts/DejaVuSans.ttf"), 16);
        DialogAttributes look(&font, &font, nullptr);
        auto* dialog = new CastMemberDialog(cast, 5, &look, nullptr);
        dialog->AddText(u"Your name:", 20, 20);
        dialog->AddTextInput(u"Robin", 20, 50, 260, 28, 10, &font, Color(255, 255, 255, 255), Color(0, 0, 0, 255), 16,
                             false, 0);
        dialog->AddText(u"Press Enter when done", 20, 100);
        dialog->Show(0, 0, 240, 180, false);
        for (int i = 0; i < 20; ++i) { // shown and settled
            // Twenty steps of 20 ms give 400 ms of fake time, with no real waiting.
            Ticks::AdvanceFake(20);
            screen.manager->DoIt();
            screen.manager->Render();
        }
        auto start = std::chrono::steady_clock::now();
        for (auto _ : state) {
            // Half a second of fake time passes between two frames at no cost, so the measured
            // time is the work of DoIt and Render alone.
            Ticks::AdvanceFake(501);
            screen.manager->DoIt();
            screen.manager->Render();
        }
        orvex_bench::ReportRatio(state,
                                 std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        screen.Close(); // the members go before their pictures and the font
    }
    // Comes after the block has closed, so the teardown still sees the fake clock. Left set, the
    // clock would stand still for whatever runs next in this process.
    Ticks::ClearFake();
}
BENCHMARK(BM_FrameOnlyACaretChanges);

} // namespace
