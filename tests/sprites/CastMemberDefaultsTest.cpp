// What a member answers about the main screen of the application.
#include "ScreenTestSupport.h"

namespace {

using CastMemberDefaultsTest = ScreenFixture;

TEST_F(CastMemberDefaultsTest, MembersReachTheMainScreenAndItsCurrentCast)
{
    CastMember member;
    EXPECT_EQ(member.GetDefaultAnimationManager(), static_cast<CastHost*>(manager.get()));
    EXPECT_EQ(member.GetDefaultCast(), manager->GetCast());
    framework->_animationManager = nullptr;
    EXPECT_EQ(member.GetDefaultAnimationManager(), nullptr);
    EXPECT_EQ(member.GetDefaultCast(), nullptr);
}

} // namespace
