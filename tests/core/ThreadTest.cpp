#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include <SDL/SDL_thread.h>

#include "core/Debug.h"
#include "core/Thread.h"

namespace {

// Waits for a condition that another thread makes true; fails the test after a long deadline.
bool WaitUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A worker that loops until stopped, counting its passes and honouring pause.
class Looper : public Thread {
public:
    ~Looper() override { Kill(); }

    int OnExecute() override {
        executions.fetch_add(1);
        while (IsRunning()) {
            if (IsPaused()) {
                sawPause.store(true);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            passes.fetch_add(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        SetReturnValue(7);
        return 7;
    }
    void OnStart() override { starts.fetch_add(1); }
    void OnStop() override { stops.fetch_add(1); }
    void OnPause() override { pauses.fetch_add(1); }
    void OnResume() override { resumes.fetch_add(1); }

    std::atomic<int> executions{0};
    std::atomic<int> passes{0};
    std::atomic<bool> sawPause{false};
    std::atomic<int> starts{0}, stops{0}, pauses{0}, resumes{0};
};

// A worker that returns by itself.
class OneShot : public Thread {
public:
    ~OneShot() override { Kill(); }
    int OnExecute() override {
        done.store(true);
        SetReturnValue(42);
        return 42;
    }
    std::atomic<bool> done{false};
};

TEST(ThreadTest, StartsStopsAndIsDestroyed) {
    auto worker = std::make_unique<Looper>();
    EXPECT_EQ(worker->GetThread(), nullptr);
    EXPECT_FALSE(worker->IsRunning());
    worker->Start();
    EXPECT_TRUE(worker->IsRunning());
    EXPECT_NE(worker->GetThread(), nullptr);
    EXPECT_NE(worker->GetThreadID(), 0u);
    EXPECT_EQ(worker->starts.load(), 1);
    ASSERT_TRUE(WaitUntil([&] { return worker->passes.load() > 0; }));
    worker->Stop();
    EXPECT_FALSE(worker->IsRunning());
    ASSERT_TRUE(WaitUntil([&] { return worker->GetReturnValue() == 7; }));
    worker.reset(); // joins the finished worker
}

// Records the id SDL gives the thread it runs on.
class IdReporter : public Thread {
public:
    ~IdReporter() override { Kill(); }
    int OnExecute() override {
        seen.store(SDL_ThreadID());
        reported.store(true);
        while (IsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return 0;
    }
    std::atomic<uint32_t> seen{0};
    std::atomic<bool> reported{false};
};

TEST(ThreadTest, ThreadIdIsTheIdSdlGivesTheWorker) {
    IdReporter worker;
    worker.Start();
    ASSERT_TRUE(WaitUntil([&] { return worker.reported.load(); }));
    EXPECT_EQ(worker.GetThreadID(), worker.seen.load());
    EXPECT_NE(worker.GetThreadID(), SDL_ThreadID()); // not the caller's
}

// Stops and starts itself from inside its own work.
class SelfStarter : public Thread {
public:
    ~SelfStarter() override { Kill(); }
    int OnExecute() override {
        if (executions.fetch_add(1) == 0) {
            Stop();
            Start();
            restartedRunning.store(IsRunning());
        }
        done.store(true);
        return 0;
    }
    std::atomic<int> executions{0};
    std::atomic<bool> restartedRunning{true};
    std::atomic<bool> done{false};
};

TEST(ThreadTest, StartFromTheWorkerItselfIsRefused) {
    SelfStarter worker;
    worker.Start();
    ASSERT_TRUE(WaitUntil([&] { return worker.done.load(); }));
    EXPECT_FALSE(worker.restartedRunning.load());
    worker.Kill();
    EXPECT_EQ(worker.executions.load(), 1);
    Debug::DebugFlush();
    std::ifstream log("debug.txt");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("Start failed - called by the worker itself"), std::string::npos) << text.str();
}

TEST(ThreadTest, StartTwiceStartsOneThread) {
    Looper worker;
    worker.Start();
    worker.Start();
    ASSERT_TRUE(WaitUntil([&] { return worker.executions.load() > 0; }));
    worker.Stop();
    worker.Kill();
    EXPECT_EQ(worker.executions.load(), 1);
    EXPECT_EQ(worker.starts.load(), 1);
}

TEST(ThreadTest, PauseAndResumeReachTheWorker) {
    Looper worker;
    worker.Start();
    worker.Pause();
    EXPECT_TRUE(worker.IsPaused());
    ASSERT_TRUE(WaitUntil([&] { return worker.sawPause.load(); }));
    // While paused the worker makes no passes (it may finish the one it was in).
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const int passesWhilePaused = worker.passes.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(worker.passes.load(), passesWhilePaused);
    worker.Resume();
    EXPECT_FALSE(worker.IsPaused());
    ASSERT_TRUE(WaitUntil([&] { return worker.passes.load() > passesWhilePaused; }));
    EXPECT_EQ(worker.pauses.load(), 1);
    EXPECT_EQ(worker.resumes.load(), 1);
}

TEST(ThreadTest, AWorkerThatReturnsByItselfEndsNotRunning) {
    auto worker = std::make_unique<OneShot>();
    worker->Start();
    ASSERT_TRUE(WaitUntil([&] { return !worker->IsRunning(); }));
    EXPECT_TRUE(worker->done.load());
    EXPECT_EQ(worker->GetReturnValue(), 42);
    worker.reset();
}

TEST(ThreadTest, AFinishedThreadCanBeStartedAgain) {
    OneShot worker;
    worker.Start();
    ASSERT_TRUE(WaitUntil([&] { return !worker.IsRunning(); }));
    worker.done.store(false);
    worker.Start();
    ASSERT_TRUE(WaitUntil([&] { return worker.done.load() && !worker.IsRunning(); }));
}

TEST(ThreadTest, KillStopsAndJoinsARunningWorker) {
    Looper worker;
    worker.Start();
    ASSERT_TRUE(WaitUntil([&] { return worker.passes.load() > 0; }));
    worker.Kill();
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_EQ(worker.GetThread(), nullptr);
    EXPECT_EQ(worker.GetThreadID(), 0u);
    EXPECT_EQ(worker.GetReturnValue(), -1);
    EXPECT_EQ(worker.stops.load(), 1);
}

TEST(ThreadTest, KillOnANeverStartedThreadOnlyStops) {
    Looper worker;
    worker.Kill();
    EXPECT_EQ(worker.GetReturnValue(), 0);
    EXPECT_EQ(worker.stops.load(), 1);
    EXPECT_FALSE(worker.IsRunning());
}

// Ignores the stop request until released.
class Stubborn : public Thread {
public:
    int OnExecute() override {
        entered.store(true);
        while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return 0;
    }
    std::atomic<bool> entered{false};
    std::atomic<bool> release{false};
};

TEST(ThreadTest, KillGivesUpOnABusyWorkerAndTheDestructorJoinsIt) {
    auto worker = std::make_unique<Stubborn>();
    worker->Start();
    ASSERT_TRUE(WaitUntil([&] { return worker->entered.load(); }));
    worker->Kill();
    EXPECT_FALSE(worker->IsRunning());
    EXPECT_NE(worker->GetThread(), nullptr); // still busy: left for the destructor
    EXPECT_EQ(worker->GetReturnValue(), -1);
    Debug::DebugFlush();
    std::ifstream log("debug.txt");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("did not stop within 2000 ms"), std::string::npos) << text.str();
    worker->release.store(true);
    worker.reset();
}

// A worker that deletes its own object as the last thing it does.
class SelfDeleting : public Thread {
public:
    explicit SelfDeleting(std::atomic<int>* done) : _done(done) {}
    int OnExecute() override {
        std::atomic<int>* done = _done;
        delete this;
        done->fetch_add(1); // nothing of the object is touched after the delete
        return 0;
    }

private:
    std::atomic<int>* _done;
};

// The threads of this process, as the kernel lists them.
int ThreadCount() {
    int n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++n;
    return n;
}

// Under AddressSanitizer this failed with a heap-use-after-free: the thread function read the
// freed object after OnExecute returned.
TEST(ThreadTest, AWorkerMayDeleteItsOwnObject) {
    // A sanitizer's runtime starts a thread of its own with the first thread of the process:
    // that one is in the count from the start.
    std::thread([] {}).join();
    const int threadsBefore = ThreadCount();
    std::atomic<int> done{0};
    for (int i = 0; i < 20; ++i) (new SelfDeleting(&done))->Start();
    ASSERT_TRUE(WaitUntil([&] { return done.load() == 20; }));
    // Each worker ends on its own once its function returns.
    EXPECT_TRUE(WaitUntil([&] { return ThreadCount() <= threadsBefore; }));
}

} // namespace
