// Every test runs in a fresh temporary working folder with its own per-user data folder,
// on SDL's dummy video and audio drivers unless the test asks for a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "support/TestEnv.h"

// Defaults the sanitizer runtimes read at start-up (unused in a build without sanitizers). They
// live here because this file is always linked into every test program.
extern "C" {
const char* __asan_default_options() { return "detect_leaks=1:abort_on_error=0"; }
const char* __ubsan_default_options() { return "print_stacktrace=1"; }
// A data race fails the test program.
const char* __tsan_default_options() { return "halt_on_error=1:second_deadlock_stack=1"; }
} // extern "C"

#include "core/Debug.h"
#include "core/Music.h"
#include "core/Rand15.h"
#include "core/TextFileUnicode.h"
#include "platform/LeakSuppressions.h"
#include "platform/PlatformPaths.h"

namespace {

std::string g_originalDir;
// The drivers the program started with (a test may switch to the real display).
std::string g_videoDriver;
std::string g_audioDriver;

// Each test starts from the process-wide state of a fresh run, so a program passes run whole as
// well as one test per process: the log and the per-user folder are found again in the test's
// own folders, music is on, the generator has its start seed and SDL has its start drivers.
void ResetProcessState() {
    Debug::ResetForTest();
    PlatformPaths::ResetForTest();
    TextFileUnicode::ResetForTest();
    Music::ResetForTest();
    Rand15::Seed(1);
    setenv("SDL_VIDEODRIVER", g_videoDriver.c_str(), 1);
    setenv("SDL_AUDIODRIVER", g_audioDriver.c_str(), 1);
}

class FreshFolderListener : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        char tmpl[] = "/tmp/orvex-test-XXXXXX";
        const char* dir = mkdtemp(tmpl);
        if (!dir) {
            std::perror("mkdtemp");
            std::abort();
        }
        folder_ = dir;
        std::filesystem::create_directories(folder_ + "/xdg-data");
        std::filesystem::create_directories(folder_ + "/xdg-run");
        setenv("XDG_DATA_HOME", (folder_ + "/xdg-data").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (folder_ + "/xdg-run").c_str(), 1);
        if (chdir(folder_.c_str()) != 0) {
            std::perror("chdir");
            std::abort();
        }
        ResetProcessState();
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        // The log is closed before its folder goes.
        Debug::ResetForTest();
        if (!g_originalDir.empty() && chdir(g_originalDir.c_str()) != 0) {
            std::perror("chdir");
        }
        if (!std::getenv("ORVEX_KEEP_TEST_DIRS")) {
            std::error_code ec;
            std::filesystem::remove_all(folder_, ec);
        }
    }

private:
    std::string folder_;
};

} // namespace

namespace orvex_test {

std::string DataPath(const std::string& relative) {
    return std::string(ORVEX_TEST_DATA_DIR) + "/" + relative;
}

std::string CurrentTestFolder() {
    return std::filesystem::current_path().string();
}

bool UseRealDisplay() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        return false;
    }
    setenv("SDL_VIDEODRIVER", "x11", 1);
    return true;
}

} // namespace orvex_test

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    g_videoDriver = std::getenv("SDL_VIDEODRIVER");
    g_audioDriver = std::getenv("SDL_AUDIODRIVER");
    g_originalDir = std::filesystem::current_path().string();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshFolderListener);
    return RUN_ALL_TESTS();
}
