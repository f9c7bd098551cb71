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

#include "platform/LeakSuppressions.h"

namespace {

std::string g_originalDir;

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
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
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
    g_originalDir = std::filesystem::current_path().string();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshFolderListener);
    return RUN_ALL_TESTS();
}
