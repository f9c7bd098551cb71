#pragma once
// Shared by the movie sprite and renderer tests: a cast on a driven clock with a movie kit
// loaded, and the application services of the movie tests.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/Debug.h"
#include "core/Rectangle.h"
#include "core/Ticks.h"
#include "graphics/Canvas.h"
#include "platform/FlashKit.h"
#include "platform/FlashKitRecording.h"
#include "sprites/Cast.h"
#include "support/MovieTestSupport.h"

namespace flash_test {

using orvex_test::MovieServices;

inline std::string ReadLog() {
    Debug::DebugFlush();
    std::ifstream in("debug.txt", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A test with a kit ("recording" unless the test says otherwise), services and a cast.
class FlashTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::ResetForTest();
        Ticks::SetFake(5000);
        Rectangle::SetScreenWH(800, 600);
        services = std::make_unique<MovieServices>();
        cast = std::make_unique<Cast>(nullptr, nullptr);
    }
    void TearDown() override {
        cast.reset();
        kit.reset();
        services.reset();
        Ticks::ClearFake();
        Debug::ResetForTest();
    }
    void UseKit(const std::string& name) {
        kit.reset();
        kit = std::make_unique<orvex_test::KitScope>(name);
        ASSERT_EQ(kit->Loaded(), name != "none");
    }
    std::vector<std::string> Calls(FlashHwnd window) const { return FlashKitRecording::Calls(window); }
    // The calls of the window from the first one that starts with `from`.
    static std::vector<std::string> From(const std::vector<std::string>& calls, const std::string& from) {
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i].rfind(from, 0) == 0)
                return std::vector<std::string>(calls.begin() + static_cast<long>(i), calls.end());
        return {};
    }

    std::unique_ptr<MovieServices> services;
    std::unique_ptr<orvex_test::KitScope> kit;
    std::unique_ptr<Cast> cast;
};

} // namespace flash_test
