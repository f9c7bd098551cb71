#include <gtest/gtest.h>

#include "shell/Application.h"
#include "shell/Tracker.h"

TEST(ApplicationTest, DropShadowSwitches) {
    EXPECT_TRUE(Application::DropShadowsAllowed());
    EXPECT_TRUE(Application::DialogDropShadowsAllowed());
    Application::AllowDialogDropShadows(false);
    EXPECT_TRUE(Application::DropShadowsAllowed());
    EXPECT_FALSE(Application::DialogDropShadowsAllowed());
    Application::AllowDialogDropShadows(true);
    Application::AllowDropShadows(false);
    EXPECT_FALSE(Application::DropShadowsAllowed());
    EXPECT_FALSE(Application::DialogDropShadowsAllowed());
    Application::AllowDropShadows(true);
}

TEST(ApplicationTest, RegistersItselfAndASecondObjectQuitsWithMinusTwo) {
    EXPECT_EQ(Application::GetIme(), nullptr);
    Application first;
    EXPECT_EQ(Application::GetApplication(), &first);
    EXPECT_FALSE(Application::IsQuitting());
    {
        Application second;
        EXPECT_TRUE(Application::IsQuitting());
        EXPECT_EQ(Application::GetQuitCode(), -2);
        EXPECT_EQ(Application::GetApplication(), &second);
    }
    Application::Quit(0);
    EXPECT_EQ(Application::GetQuitCode(), 0);
}

TEST(TrackerTest, PauseAndResumeMoveTheLevelClock) {
    Tracker t(nullptr, nullptr);
    t._levelStartSecond = Tracker::NowSeconds() - 30;
    t.TrackerLevelPaused(true);
    EXPECT_EQ(t._levelTime, 0); // no level running: nothing to bank
    t._levelTime = 1;
    t.TrackerLevelPaused(true);
    EXPECT_GE(t._levelTime, 30);
    EXPECT_LE(t._levelTime, 31);
    t.TrackerLevelPaused(false);
    EXPECT_EQ(t._levelStartSecond, Tracker::NowSeconds());
}
