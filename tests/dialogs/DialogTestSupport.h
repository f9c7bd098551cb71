#pragma once
// Shared pieces of the dialog tests: a main screen on the dummy driver whose clock the test
// drives, framework answers of the test's own, pictures with known colours written into the
// test's folder, description fixtures copied there, and listeners that write down every report
// in the order it came.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/AppServices.h"
#include "core/Color.h"
#include "core/ConfigFile.h"
#include "core/Debug.h"
#include "core/Format.h"
#include "core/Rectangle.h"
#include "core/TextConvert.h"
#include "core/Ticks.h"
#include "dialogs/CastMemberDialog.h"
#include "dialogs/DialogItem.h"
#include "graphics/Canvas.h"
#include "graphics/Font.h"
#include "platform/Clipboard.h"
#include "sprites/AnimationManager.h"
#include "sprites/Cast.h"
#include "sprites/DialogAttachListener.h"
#include "sprites/WideScreenMode.h"
#include "support/TestEnv.h"

namespace dialog_test {

// The framework answers the dialogs read.
class FakeServices : public AppServices {
public:
    int appWidth = 800, appHeight = 600;
    Font* defaultFont = nullptr;
    ConfigFile* theme = nullptr;
    MailRelay* mailRelay = nullptr;
    AnimationManager* mainManager = nullptr;
    int GetAppWidth() override { return appWidth; }
    int GetAppHeight() override { return appHeight; }
    Font* GetDefaultFont() const override { return defaultFont; }
    ConfigFile* GetThemeConfig() override { return theme; }
    MailRelay* GetMailRelay() override { return mailRelay; }
    AnimationManager* GetMainAnimationManager() override { return mainManager; }
};

// Every report in one list: "own ..." from the dialog's own listener part, "out ..." from the
// outside listener, "cast ..." from the cast's attach listener.
using Log = std::vector<std::string>;

inline std::string Narrow(const std::u16string& text) { return TextConvert::ToUtf8(text); }

class OutsideListener : public DialogListener, public DialogAttachListener {
public:
    explicit OutsideListener(Log* log, std::string tag = "out") : _log(log), _tag(std::move(tag)) {}
    void DialogTimesUp(int d) override { _log->push_back(_tag + " timesup " + std::to_string(d)); }
    void DialogButtonClicked(int d, int item, int button) override
    {
        _log->push_back(_tag + " clicked " + std::to_string(d) + " " + std::to_string(item) + " " + std::to_string(button));
    }
    void DialogItemSet(int d, int item, int value, std::u16string text) override
    {
        _log->push_back(_tag + " set " + std::to_string(d) + " " + std::to_string(item) + " " + std::to_string(value) +
                        " '" + Narrow(text) + "'");
    }
    void DialogItemSet(int d, int item, int value, bool state) override
    {
        _log->push_back(_tag + " set " + std::to_string(d) + " " + std::to_string(item) + " " + std::to_string(value) +
                        " " + (state ? "on" : "off"));
    }
    void DialogDetached(int d) override { _log->push_back(_tag + " detached " + std::to_string(d)); }
    // As the cast's attach listener.
    void DialogDetached(CastMember*, int d, bool child) override
    {
        _log->push_back("cast detached " + std::to_string(d) + (child ? " child" : ""));
    }

private:
    Log* _log;
    std::string _tag;
};

// A dialog class whose own listener part writes into the log.
template <class Base>
class Recorded : public Base {
public:
    template <class... A>
    explicit Recorded(Log* log, A&&... args) : Base(std::forward<A>(args)...), _own(log, "own")
    {
    }
    void DialogTimesUp(int d) override { _own.DialogTimesUp(d); }
    void DialogButtonClicked(int d, int item, int button) override { _own.DialogButtonClicked(d, item, button); }
    void DialogItemSet(int d, int item, int value, std::u16string text) override
    {
        _own.DialogItemSet(d, item, value, text);
    }
    void DialogItemSet(int d, int item, int value, bool state) override { _own.DialogItemSet(d, item, value, state); }
    void DialogDetached(int d) override { _own.DialogDetached(d); }
    bool ValidateCloseDialog(int id) override { return refuseClose ? false : Base::ValidateCloseDialog(id); }
    bool refuseClose = false;

private:
    OutsideListener _own;
};

// Colours of the pictures below; the top-left pixel of every picture is magenta, the key.
const Color kKey(255, 0, 255, 255);
inline Color ButtonFrameColour(int frame)
{
    static const Color colours[] = {Color(200, 0, 0, 255), Color(0, 200, 0, 255), Color(0, 0, 200, 255),
                                    Color(100, 100, 100, 255), Color(200, 200, 0, 255), Color(0, 200, 200, 255)};
    return colours[frame % 6];
}
inline Color TileColour(int column, int row)
{
    return Color(static_cast<unsigned char>(40 + column * 80), static_cast<unsigned char>(40 + row * 80), 120, 255);
}

// frames x rows frames of w x h, frame (c, r) filled with colour(c, r), pixel (0, 0) the key.
template <class ColourOf>
void WriteStrip(const std::string& path, int frames, int rows, int w, int h, ColourOf colour)
{
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, frames * w, rows * h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < frames; ++c) {
            const Color fill = colour(c, r);
            SDL_Rect area = {static_cast<Sint16>(c * w), static_cast<Sint16>(r * h), static_cast<Uint16>(w),
                             static_cast<Uint16>(h)};
            SDL_FillRect(s, &area, SDL_MapRGB(s->format, fill.GetR(), fill.GetG(), fill.GetB()));
        }
    Color key = kKey;
    Canvas::SetPixel(s, 0, 0, key);
    SDL_SaveBMP(s, path.c_str());
    SDL_FreeSurface(s);
}

// button.bmp (4 x 40 x 20), wide.bmp (4 x 100 x 30), custom.bmp (6 x 30 x 20), check.bmp and
// radio.bmp (4 x 16 x 16), tiles.bmp (3 x 3 tiles of 32 x 32), track.bmp (200 x 10, knob 20 x 10
// over it: travel 180 with no inset), vtrack.bmp (10 x 200), knob.bmp.
inline void WritePictures()
{
    auto button = [](int c, int) { return ButtonFrameColour(c); };
    WriteStrip("button.bmp", 4, 1, 40, 20, button);
    WriteStrip("wide.bmp", 4, 1, 100, 30, button);
    WriteStrip("custom.bmp", 6, 1, 30, 20, button);
    WriteStrip("check.bmp", 4, 1, 16, 16, button);
    WriteStrip("radio.bmp", 4, 1, 16, 16, button);
    WriteStrip("tiles.bmp", 3, 3, 32, 32, [](int c, int r) { return TileColour(c, r); });
    WriteStrip("track.bmp", 1, 1, 200, 10, [](int, int) { return Color(50, 50, 50, 255); });
    WriteStrip("track2.bmp", 1, 1, 200, 10, [](int, int) { return Color(150, 150, 150, 255); });
    WriteStrip("vtrack.bmp", 1, 1, 10, 200, [](int, int) { return Color(50, 50, 50, 255); });
    WriteStrip("knob.bmp", 1, 1, 20, 10, [](int, int) { return Color(250, 250, 250, 255); });
    WriteStrip("vknob.bmp", 1, 1, 10, 20, [](int, int) { return Color(250, 250, 250, 255); });
    WriteStrip("anim.bmp", 3, 1, 10, 10, button);
}

// A copy of the committed description in the test's folder (reading a configuration writes
// its scrambled companion beside it, which must not land in the source tree).
inline std::u16string Description(const std::string& name)
{
    std::filesystem::copy_file(orvex_test::DataPath("dialogs/" + name), name,
                               std::filesystem::copy_options::overwrite_existing);
    return TextConvert::FromUtf8(name);
}

// SDL's video on the real display. Xvfb resets itself when its last client leaves and refuses
// connections meanwhile, which tests running side by side can run into: a few tries.
inline bool InitRealVideo()
{
    for (int attempt = 0; attempt < 40; ++attempt) {
        if (SDL_Init(SDL_INIT_VIDEO) == 0)
            return true;
        SDL_Delay(50);
    }
    return false;
}

inline std::u16string FontPath() { return TextConvert::FromUtf8(orvex_test::DataPath("fonts/DejaVuSans.ttf")); }

// The main screen on the dummy driver, on a fake tick clock that also drives its game time.
class DialogFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Debug::ResetForTest();
        Ticks::SetFake(10000);
        WideScreenMode::Reset();
        Rectangle::SetScreenWH(800, 600);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_Surface* screen = WideScreenSetVideoMode(800, 600, 32, 0, false);
        ASSERT_NE(screen, nullptr);
        AppServices::Register(&services);
        manager = std::make_unique<AnimationManager>(&services, screen, false, true);
        cast = manager->GetCast();
        Clipboard::UseLocalOnly(true);
        WritePictures();
        font = std::make_unique<Font>(FontPath(), 14);
    }
    void TearDown() override
    {
        // Dialogs that left the cast belong to the test.
        cast->EndAnimationCycle();
        for (CastMember* d : owned) {
            if (!cast->Contains(d))
                delete d;
        }
        owned.clear();
        manager.reset();
        font.reset();
        theme.reset();
        AppServices::Unregister(&services);
        Clipboard::UseLocalOnly(false);
        SDL_Quit();
        WideScreenMode::Reset();
        Ticks::ClearFake();
        Debug::ResetForTest();
    }

    template <class D>
    D* Own(D* dialog)
    {
        owned.push_back(dialog);
        return dialog;
    }

    // One frame after ms of game time.
    void Frame(unsigned ms = 10)
    {
        Ticks::AdvanceFake(ms);
        manager->DoIt();
        manager->Render();
    }
    // Frames of 1 ms for ms.
    void Run(unsigned ms)
    {
        for (unsigned i = 0; i < ms; ++i)
            Frame(1);
    }
    unsigned Now() const { return manager->GetCurTime(); }

    // Input through the screen manager, as the event handler delivers it (presses are queued
    // for the next frame step).
    void Press(int x, int y)
    {
        manager->MouseDown(x, y, 1);
        Frame(1);
    }
    void Release(int x, int y)
    {
        manager->MouseUp(x, y, 1);
        Frame(1);
    }
    void Click(int x, int y)
    {
        Press(x, y);
        Release(x, y);
    }
    void DragTo(int x, int y)
    {
        manager->MouseDrag(x, y);
        Frame(1);
    }
    void Hover(int x, int y)
    {
        manager->MouseMove(x, y);
        Frame(1);
    }
    bool Key(SDLKey key, Uint16 unicode = 0, SDLMod mod = KMOD_NONE) { return manager->KeyDown(key, mod, unicode); }
    void Type(const std::string& text)
    {
        for (char c : text)
            Key(static_cast<SDLKey>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c), static_cast<Uint16>(c),
                c >= 'A' && c <= 'Z' ? KMOD_LSHIFT : KMOD_NONE);
    }
    // Past the guard that keeps the click which opened a dialog from reaching it.
    void PastAttachGuard() { Frame(400); }

    Color ScreenPixel(int x, int y) { return Canvas::GetPixel(SDL_GetVideoSurface(), x, y); }

    // A look whose text font is the test font (and no images unless given).
    FakeServices services;
    std::unique_ptr<AnimationManager> manager;
    Cast* cast = nullptr;
    std::unique_ptr<Font> font;
    std::unique_ptr<ConfigFile> theme;
    std::vector<CastMember*> owned;
    Log log;
};

} // namespace dialog_test

#define EXPECT_RGB(actual, r, g, b)                                                                      \
    do {                                                                                                \
        const Color c_ = (actual);                                                                      \
        EXPECT_EQ(std::vector<int>({c_.GetR(), c_.GetG(), c_.GetB()}), std::vector<int>({(r), (g), (b)})); \
    } while (0)
