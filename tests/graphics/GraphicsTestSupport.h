/*
 * Builds small 32-bit surfaces, reads and writes their pixels through Canvas, and moves files and
 * log text in and out as whole strings. Surfaces are plain SDL pointers which the caller frees.
 * The log helpers flush Debug before they read debug.txt, and the GraphicsTest fixture resets
 * Debug around each test so that searches and counts see that test's lines.
 */
#pragma once
// Small helpers of the graphics tests: 32-bit software surfaces, pictures on disk, the log.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/Debug.h"
#include "graphics/Canvas.h"

namespace gfx_test {

constexpr Uint32 kR = 0x00FF0000, kG = 0x0000FF00, kB = 0x000000FF, kA = 0xFF000000;

// Without alpha the mask is 0, so the surface has no alpha channel and SDL reads its pixels as
// opaque.
inline SDL_Surface* NewSurface(int w, int h, bool alpha) {
    return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, kR, kG, kB, alpha ? kA : 0);
}

inline void Fill(SDL_Surface* s, const Color& c) {
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.GetR(), c.GetG(), c.GetB(), c.GetA()));
}

inline void Put(SDL_Surface* s, int x, int y, Color c) { Canvas::SetPixel(s, x, y, c); }
inline Color At(SDL_Surface* s, int x, int y) { return Canvas::GetPixel(s, x, y); }

// A picture whose every pixel has its own colour: (x * 40, y * 40, 200).
inline SDL_Surface* Gradient(int w, int h) {
    SDL_Surface* s = NewSurface(w, h, false);
    // The casts wrap at 256: x = 7 gives 280, stored as 24. Colours stay distinct up to 32 pixels
    // a side, since 32 * 40 is a multiple of 256.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) Put(s, x, y, Color(static_cast<unsigned char>(x * 40), static_cast<unsigned char>(y * 40), 200, 255));
    return s;
}

inline void SaveBmp(SDL_Surface* s, const std::string& path) {
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_EQ(SDL_SaveBMP(s, path.c_str()), 0) << SDL_GetError();
}

// A file that cannot be opened reads as an empty string.
inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string LogText() {
    Debug::DebugFlush();
    return ReadFile("debug.txt");
}

inline bool LogHas(const std::string& text) { return LogText().find(text) != std::string::npos; }

inline int CountInLog(const std::string& text) {
    std::string log = LogText();
    int n = 0;
    // The search resumes one character after each hit, so overlapping matches count: "aa" occurs
    // twice in "aaa".
    for (size_t pos = log.find(text); pos != std::string::npos; pos = log.find(text, pos + 1)) ++n;
    return n;
}

// Every test starts with a fresh log in its own folder.
class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override { Debug::ResetForTest(); }
    void TearDown() override { Debug::ResetForTest(); }
};

} // namespace gfx_test

// The argument is evaluated once, and the int casts make a failure print numbers instead of
// characters.
#define EXPECT_COLOR(actual, r, g, b, a)                                                                  \
    do {                                                                                                   \
        Color c_ = (actual);                                                                               \
        EXPECT_EQ(int(c_.GetR()), (r));                                                                    \
        EXPECT_EQ(int(c_.GetG()), (g));                                                                    \
        EXPECT_EQ(int(c_.GetB()), (b));                                                                    \
        EXPECT_EQ(int(c_.GetA()), (a));                                                                    \
    } while (0)
