// The background prop loader: one worker per prop, the hand-over in the prop's own frame step,
// the background's pixel format, loading and unloading with the screen, and deleting a screen
// while its loads run. These tests also run under ThreadSanitizer (CI).
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/search/CSearchScreenLoadThread.h"
#include "game/search/CSearchScreenProp.h"
#include "game/search/SearchTestSupport.h"
#include "graphics/Canvas.h"
#include "graphics/Image.h"

using namespace search_test;

namespace {

using Loader = CSearchScreenLoadThread;

// Loads pictures on worker threads and checks when they reach the props and the screen. A loader
// runs its worker, turns kFinished and keeps the picture until TakeResult passes it on; a prop
// does that in its own frame step, and the screen goes on to play once its list of loading props
// is empty. Tests with bare loaders poll the state with WaitFor, which gives up after ten seconds;
// tests with a screen enter it and then step the frames.
bool WaitFor(Loader& loader, Loader::EState state)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Only an exact match ends the wait early, so a loader that ends without reaching the state
    // costs the full ten seconds.
    while (loader.GetState() != state) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::yield();
    }
    return true;
}

class PropLoaderTest : public SearchFixture {
protected:
    Loader::TLoadDesc Picture(const std::u16string& name)
    {
        Loader::TLoadDesc desc;
        desc.kind = 3;
        desc.path = u"j2k://images/SearchScreen/attic/crate.jp2";
        desc.name = name;
        return desc;
    }
    // Starts the loads but runs no frame, so no picture has been handed over when it returns.
    void Enter()
    {
        screen->ChangeState(CSearchScreen::kStateEnter);
        screen->SetScreenActive(true);
    }
};

TEST_F(PropLoaderTest, ALoaderWaitsForItsStartAndHandsOverThePicture)
{
    Loader loader(framework.get(), nullptr, Picture(u"element_1"), false);
    EXPECT_EQ(loader.GetName(), u"CSearchScreenLoadThread");
    EXPECT_FALSE(loader.WasStarted());
    EXPECT_EQ(loader.GetState(), Loader::kNotStarted);
    EXPECT_EQ(loader.TakeResult(), nullptr);
    loader.StartLoading();
    EXPECT_TRUE(loader.WasStarted());
    ASSERT_TRUE(WaitFor(loader, Loader::kFinished));
    std::unique_ptr<Image> image(loader.TakeResult());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetW(), 40);
    // The first call passed the picture and its ownership to the caller, so the second finds
    // nothing.
    EXPECT_EQ(loader.TakeResult(), nullptr);
    EXPECT_TRUE(loader.WaitFinished(10000));
    EXPECT_EQ(loader.GetReturnValue(), 1);
}

TEST_F(PropLoaderTest, TheBackgroundIsConvertedAndOtherPropsKeepTheirAlpha)
{
    // A 16-bit screen format makes the conversion plain to see.
    SDL_Surface* rgb16 = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 16, 0xF800, 0x7E0, 0x1F, 0);
    SDL_PixelFormat* screenFormat = rgb16->format;
    // Must come before the loaders: with true as their last argument they start in the constructor
    // and may need the format at once.
    Canvas::SetDefaultPixelFormat(screenFormat);
    // Both loaders read the same picture; only the name element_0 marks the background and brings
    // on the conversion.
    Loader background(framework.get(), nullptr, Picture(u"element_0"), true);
    Loader prop(framework.get(), nullptr, Picture(u"element_1"), true);
    ASSERT_TRUE(WaitFor(background, Loader::kFinished));
    ASSERT_TRUE(WaitFor(prop, Loader::kFinished));
    std::unique_ptr<Image> converted(background.TakeResult());
    std::unique_ptr<Image> kept(prop.TakeResult());
    SDL_Surface* a = converted->GetCanvas()->GetSurface();
    SDL_Surface* b = kept->GetCanvas()->GetSurface();
    EXPECT_EQ(a->format->BitsPerPixel, screenFormat->BitsPerPixel);
    EXPECT_EQ(a->format->Amask, screenFormat->Amask);
    EXPECT_EQ(b->format->BitsPerPixel, 32);
    EXPECT_NE(b->format->Amask, 0u);
    EXPECT_FALSE(converted->GetCanvas()->HasColorKey());
    // The format belongs to rgb16, so the default is cleared before that surface is freed; later
    // tests would otherwise be left with a dangling pointer.
    Canvas::SetDefaultPixelFormat(nullptr);
    converted.reset();
    kept.reset();
    SDL_FreeSurface(rgb16);
}

TEST_F(PropLoaderTest, KindsOtherThanAPictureLoadNothing)
{
    for (int kind : {1, 2}) {
        Loader::TLoadDesc desc = Picture(u"element_1");
        desc.kind = kind;
        Loader loader(framework.get(), nullptr, desc, true);
        ASSERT_TRUE(WaitFor(loader, Loader::kFinished));
        EXPECT_EQ(loader.TakeResult(), nullptr);
    }
    Loader::TLoadDesc desc = Picture(u"element_1");
    EXPECT_EQ(Loader::TLoadDesc().kind, 4);
    desc.kind = 4;
    Loader loader(framework.get(), nullptr, desc, true);
    // Kind 4 ends without reaching kFinished, so WaitFor would run out its time; the end of the
    // thread is waited for instead.
    EXPECT_TRUE(loader.WaitFinished(10000));
    EXPECT_EQ(loader.GetState(), Loader::kNotStarted);
    EXPECT_EQ(loader.GetReturnValue(), 0);
}

TEST_F(PropLoaderTest, ALoaderNeverStartedIsDeletedAtOnce)
{
    auto loader = std::make_unique<Loader>(framework.get(), nullptr, Picture(u"element_1"), false);
    // Waiting for a thread that never ran would hang here, so reaching SUCCEED is the check.
    loader.reset();
    SUCCEED();
}

TEST_F(PropLoaderTest, TheScreenLeavesItsWaitOnlyAfterTheLastProp)
{
    Make();
    Enter();
    ASSERT_EQ(screen->GetLoadingProps().size(), 3u);
    for (CSearchScreenProp* prop : screen->GetProps())
        EXPECT_TRUE(prop->IsLoading());
    Step();
    EXPECT_EQ(screen->GetState(), CSearchScreen::kStateLoading);
    // Two props take their pictures; the last one is held back.
    CSearchScreenProp* last = screen->GetProps().back();
    last->SetCast(nullptr); // not stepped while out of the cast
    WaitForLoaders();
    // The last worker is done by now, but its result is taken only in the prop's own step, so the
    // prop stays on the list however many frames the others get.
    StepFor(300);
    EXPECT_EQ(screen->GetLoadingProps(), std::vector<CSearchScreenProp*>{last});
    EXPECT_EQ(screen->GetState(), CSearchScreen::kStateLoading);
    last->SetCast(screen->GetScreenCast());
    Step(); // the result is taken
    Step(); // 1004: shown
    Step(); // 1005: the screen is told
    EXPECT_TRUE(screen->GetLoadingProps().empty());
    EXPECT_EQ(last->GetState(), CSearchScreenProp::kStateShown);
    // Then 100 ms to state 17.
    StepFor(80);
    // 80 ms fall short of the 100, and the 48 after them make 128, which is past it.
    EXPECT_EQ(screen->GetState(), CSearchScreen::kStateStart);
    EXPECT_EQ(screen->GetPrevState(), CSearchScreen::kStateLoading);
    StepFor(48);
    EXPECT_EQ(screen->GetState(), CSearchScreen::kStatePlay);
}

TEST_F(PropLoaderTest, ASceneWithoutPropsDoesNotWaitForever)
{
    WriteFile("cfg/animations/SearchScreen/attic/layout.cfg", "[elements]\nelements=0\n");
    Make();
    EXPECT_TRUE(screen->GetProps().empty());
    Enter();
    // With an empty list no prop will ever report to the screen, so it has to move on by itself.
    StepFor(200);
    EXPECT_EQ(screen->GetState(), CSearchScreen::kStatePlay);
}

TEST_F(PropLoaderTest, AnotherActivationWhileLoadingStartsNoSecondLoader)
{
    Make();
    Enter();
    std::vector<Loader*> first;
    for (CSearchScreenProp* prop : screen->GetProps())
        first.push_back(prop->GetLoader());
    // Left before any result was taken: the loads go on.
    screen->SetScreenActive(false);
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(screen->GetProps()[i]->GetLoader(), first[i]);
    // The workers finish while no frame runs, so their results stay in the loaders until the steps
    // below.
    WaitForLoaders();
    Enter();
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(screen->GetProps()[i]->GetLoader(), first[i]);
    // Still three, not six: the second entry must not list a prop twice.
    EXPECT_EQ(screen->GetLoadingProps().size(), 3u);
    // The results arrive in the props' own steps.
    for (int i = 0; i < 30 && screen->GetState() != CSearchScreen::kStatePlay; ++i)
        Step();
    EXPECT_EQ(screen->GetState(), CSearchScreen::kStatePlay);
    for (CSearchScreenProp* prop : screen->GetProps())
        EXPECT_TRUE(prop->IsLoaded());
}

TEST_F(PropLoaderTest, ALoadedPropStartsNoLoaderAndUnloadShowsThePlaceholder)
{
    EnterAndPlay();
    CSearchScreenProp* prop = screen->GetProps()[1];
    ASSERT_TRUE(prop->IsLoaded());
    prop->StartLoad();
    EXPECT_FALSE(prop->IsLoading());
    EXPECT_TRUE(screen->GetLoadingProps().empty());
    EXPECT_EQ(prop->GetW(), 40);
    prop->Unload();
    EXPECT_FALSE(prop->IsLoaded());
    EXPECT_EQ(prop->GetImageResourceKey(), u"unloaded_visual");
    // The placeholder is 4 pixels wide and the crate 40, so the width tells which one the prop
    // holds.
    EXPECT_EQ(prop->GetW(), 4);
    EXPECT_EQ(prop->GetState(), CSearchScreenProp::kStateUnloaded);
    // Unloading twice changes nothing.
    prop->Unload();
    EXPECT_EQ(prop->GetW(), 4);
}

TEST_F(PropLoaderTest, DeletingTheScreenWhileLoadsRunWaitsForThem)
{
    for (int round = 0; round < 3; ++round) {
        Make();
        Enter();
        // Gone at once, loads running or not: the workers are waited for and their pictures freed.
        screen->SetScreenActive(false);
        screen->DeleteScreenObjects();
        screen->ClearScreenCast();
        manager->GetCast()->EndAnimationCycle();
        // Cleared before the screen goes, so that no pointer to a destroyed screen is left for the
        // next round.
        search.cached = nullptr;
        screen.reset();
    }
    SUCCEED();
}

TEST_F(PropLoaderTest, ManyPropsLoadSideBySide)
{
    std::string layout = "[elements]\nelements=24\n";
    // Odd indices show the 40 pixel crate, even ones the 30 pixel box, so a picture handed to a
    // neighbouring prop would show in the widths below.
    for (int i = 0; i < 24; ++i)
        layout += "[element_" + std::to_string(i) + "]\nid=p" + std::to_string(i) +
                  "\ntype=prop\nimg=" + (i % 2 ? "crate.png" : "box.png") + "\npos=" + std::to_string(10 * i) +
                  ",300\n";
    WriteFile("cfg/animations/SearchScreen/attic/layout.cfg", layout);
    WriteFile("cfg/animations/SearchScreen/attic/searches.cfg", "[search_1_required]\n");
    Make();
    ASSERT_EQ(screen->GetProps().size(), 24u);
    // Leaving unloads the pictures, so the second round loads all 24 again into the same props.
    for (int round = 0; round < 2; ++round) {
        EnterUntilPlay();
        EXPECT_EQ(screen->GetState(), CSearchScreen::kStatePlay);
        for (CSearchScreenProp* prop : screen->GetProps())
            EXPECT_EQ(prop->GetW(), prop->GetImagePath().find(u"crate") != std::u16string::npos ? 40 : 30);
        screen->SetScreenActive(false);
        for (CSearchScreenProp* prop : screen->GetProps())
            EXPECT_FALSE(prop->IsLoaded());
    }
}

TEST_F(PropLoaderTest, AMissingPictureStillEndsTheWait)
{
    std::filesystem::remove("images/SearchScreen/attic/crate.jp2");
    EnterAndPlay();
    // The prop counts as loaded although its picture file is gone; otherwise it would stay on the
    // loading list and play would never begin.
    EXPECT_TRUE(screen->GetProps()[1]->IsLoaded());
}

} // namespace
