/*
 * Checks where the desktop size comes from: an installed source wins outright, and without one the
 * answer follows SDL's video state and the mode last set.
 */
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include "platform/DesktopMetrics.h"

TEST(DesktopMetricsTest, SourceReplacesSdlAndClears)
{
    DesktopMetrics::SetSource([] { return DesktopMetrics::Size{1920, 1080}; });
    EXPECT_EQ(DesktopMetrics::GetDesktopSize(), (DesktopMetrics::Size{1920, 1080}));
    DesktopMetrics::ClearSource();
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(DesktopMetrics::GetDesktopSize(), (DesktopMetrics::Size{info->current_w, info->current_h}));
    SDL_Quit();
}

TEST(DesktopMetricsTest, WindowKeepsTheDesktopFullScreenReportsItsSurface)
{
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    // Has to run before the first SDL_SetVideoMode, because from then on SDL's current_w and
    // current_h describe the program's own surface.
    DesktopMetrics::Remember();
    const DesktopMetrics::Size before = DesktopMetrics::GetDesktopSize();
    ASSERT_NE(SDL_SetVideoMode(320, 200, 32, 0), nullptr);
    // SDL gives -1 when it cannot tell the desktop's size; the 320x200 surface is then the answer.
    if (before.width > 0)
        EXPECT_EQ(DesktopMetrics::GetDesktopSize(), before);
    else
        EXPECT_EQ(DesktopMetrics::GetDesktopSize(), (DesktopMetrics::Size{320, 200}));
    ASSERT_NE(SDL_SetVideoMode(640, 480, 32, SDL_FULLSCREEN), nullptr);
    EXPECT_EQ(DesktopMetrics::GetDesktopSize(), (DesktopMetrics::Size{640, 480}));
    SDL_Quit();
}
