#pragma once
// Shared by the tests of the web requests: no proxy, a fresh log, waiting for a request.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "core/Debug.h"
#include "core/File.h"
#include "core/Thread.h"
#include "support/LoopbackHttpServer.h"

namespace orvex_test {

inline long long MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

// True once the request's thread finished; false when ms passed first.
inline bool WaitUntilDone(const Thread& request, int ms = 5000) {
    const auto start = std::chrono::steady_clock::now();
    while (request.IsRunning()) {
        if (MsSince(start) > ms) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

inline std::string LogText() {
    Debug::DebugFlush();
    std::ifstream in(File::ResolvePath(u"debug.txt", "r"), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class WebTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A proxy of the machine running the tests must not stand between us and 127.0.0.1.
        for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            unsetenv(name);
        Debug::ResetForTest(); // the log opens in this test's folder
    }
    void TearDown() override { Debug::ResetForTest(); }
};

} // namespace orvex_test
