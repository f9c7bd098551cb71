// The resource-loading thread: it waits for StartLoading, loads its batch by mode, publishes
// the result before it stops running, and a loader never started can still be deleted.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "graphics/ImageResources.h"
#include "shell/AppScript.h"
#include "shell/Framework.h"
#include "shell/LoadingThread.h"

namespace {

// Stands in for the program: its loaders load nothing but count their calls and return values from
// separate ranges, so a result tells which one ran. The members are atomic because the worker
// thread writes them while the test reads.
class Loads : public Framework {
public:
    std::atomic<int> menu{0}, game{0}, other{0};
    // Turns false at the first call that is not marked as threaded and then stays false.
    std::atomic<bool> threadedOnly{true};
    int LoadMenuResources(bool threaded) override {
        threadedOnly = threadedOnly && threaded;
        return ++menu + 10;
    }
    int LoadGameResources(bool threaded) override {
        threadedOnly = threadedOnly && threaded;
        return ++game + 20;
    }
    int LoadOtherResources(int id, bool threaded) override {
        threadedOnly = threadedOnly && threaded;
        other = id;
        return id + 1;
    }
};

// Waits (real time: the worker is a real thread) until the loader stops running.
bool Finishes(LoadingThread& loader) {
    // A worker that hangs makes this return false after ten seconds and so fails the test with its
    // mode.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (loader.IsRunning()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace

TEST(LoadingThreadTest, EachModeLoadsItsBatchOnceStarted) {
    Loads app;
    struct Row {
        int mode;
        int result;
    };
    // Mode 1 loads the menu batch (1 + 10 = 11), mode 2 the game batch (1 + 20 = 21). 100 and 257
    // are passed on as ids and give id + 1. 4, 0 and 99 load nothing and give 0; 99 and 100 mark
    // the two sides of the limit.
    for (const Row& row : {Row{1, 11}, Row{2, 21}, Row{100, 101}, Row{257, 258}, Row{4, 0}, Row{0, 0}, Row{99, 0}}) {
        LoadingThread loader(&app, row.mode, true, u"", u"");
        // Running means that the worker exists, even while it waits; only WasStarted tells whether
        // it may load.
        EXPECT_TRUE(loader.IsRunning());
        EXPECT_FALSE(loader.WasStarted());
        loader.StartLoading();
        EXPECT_TRUE(loader.WasStarted());
        ASSERT_TRUE(Finishes(loader)) << row.mode;
        EXPECT_EQ(loader.GetReturnValue(), row.result) << row.mode;
    }
    EXPECT_EQ(app.menu, 1);
    EXPECT_EQ(app.game, 1);
    // The last id passed on is still 257, so the modes after it never reached LoadOtherResources.
    EXPECT_EQ(app.other, 257);
    EXPECT_TRUE(app.threadedOnly);
}

TEST(LoadingThreadTest, ANotYetStartedLoaderWaitsAndLoadsNothing) {
    Loads app;
    LoadingThread loader(&app, 1, true, u"", u"");
    // These pauses give a worker that fails to wait the time to load and be caught.
    for (int i = 0; i < 3; ++i) SDL_Delay(5);
    EXPECT_TRUE(loader.IsRunning());
    EXPECT_EQ(app.menu, 0);
    loader.StartLoading();
    ASSERT_TRUE(Finishes(loader));
    EXPECT_EQ(app.menu, 1);
}

TEST(LoadingThreadTest, ALoaderNeverStartedCanBeDeleted) {
    Loads app;
    const auto start = std::chrono::steady_clock::now();
    {
        // Leaving the scope destroys a loader whose worker still waits for its start. The
        // destructor has to wake and end it, since nobody else will.
        LoadingThread loader(&app, 2, true, u"", u"");
        EXPECT_TRUE(loader.IsRunning());
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(app.game, 0);
    // Told to stop first: it ends without loading, result 0.
    LoadingThread stopped(&app, 2, true, u"", u"");
    stopped.Stop();
    // The stop came first and wins: the start only lets the worker go on to its end.
    stopped.StartLoading();
    EXPECT_TRUE(stopped.WaitFinished(5000));
    EXPECT_EQ(stopped.GetReturnValue(), 0);
    // Made without start, it never runs at all.
    LoadingThread idle(&app, 1, false, u"", u"");
    EXPECT_FALSE(idle.IsRunning());
}

TEST(LoadingThreadTest, ModeThreeLoadsAGroupOfAnImageIndex) {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_SaveBMP(s, "dot.bmp");
    SDL_FreeSurface(s);
    std::filesystem::create_directories("cfg");
    // The key on the left becomes the name the image is found under, and the value is its file.
    std::ofstream("cfg/extra.cfg") << "[common_images]\ndot=dot.bmp\n";
    Loads app;
    {
        // An empty group name means that the index file is read and no image is loaded.
        LoadingThread reading(&app, 3, true, u"cfg/extra.cfg", u"");
        reading.StartLoading();
        ASSERT_TRUE(Finishes(reading));
        EXPECT_EQ(reading.GetReturnValue(), 1);
        EXPECT_EQ(app.GetImageResources()->GetAssetCount(), 0); // the file only: nothing loaded
    }
    LoadingThread group(&app, 3, true, u"cfg/extra.cfg", u"common_images");
    group.StartLoading();
    ASSERT_TRUE(Finishes(group));
    // Both ways return 1, so only the asset count tells a file that was read from a group that was
    // loaded.
    EXPECT_EQ(group.GetReturnValue(), 1);
    EXPECT_EQ(app.GetImageResources()->GetAssetCount(), 1);
    EXPECT_NE(ImageResources::Get(u"dot"), nullptr);
}

TEST(LoadingThreadTest, TheScriptWaitsForStartedLoadersAndStopsTheOthers) {
    Loads app;
    AppScript script(&app, nullptr);
    script._menuLoader = std::make_unique<LoadingThread>(&app, 1, true, u"", u"");
    script._menuLoader->StartLoading();
    script._gameLoader = std::make_unique<LoadingThread>(&app, 2, true, u"", u""); // never started
    // A started loader is waited for, so its batch is complete. One never started must be stopped
    // instead, as waiting for it would not end. Both are then released.
    script.WaitOnThreads();
    EXPECT_EQ(script._menuLoader, nullptr);
    EXPECT_EQ(script._gameLoader, nullptr);
    EXPECT_EQ(app.menu, 1);
    EXPECT_EQ(app.game, 0);
}
