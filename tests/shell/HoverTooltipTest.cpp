// A program built on the framework that never names the tooltip member still gets hover
// tooltips. This test program must keep not naming it: the point is that nothing here pulls the
// tooltip's object file in, so its own static registration would never run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "core/Rectangle.h"
#include "core/Ticks.h"
#include "shell/Framework.h"
#include "sprites/Cast.h"
#include "sprites/CastMember.h"
#include "support/TestEnv.h"

namespace {

class Sprite : public CastMember {
public:
    explicit Sprite(Cast* cast) : CastMember(nullptr, 100, 100, 10)
    {
        _rect.width = 50;
        _rect.height = 50;
        SetCast(cast);
    }
};

TEST(HoverTooltipTest, RestingOnASpriteWithATooltipConfigurationShowsTheTooltip)
{
    Rectangle::SetScreenWH(800, 600);
    Ticks::SetFake(10000);
    std::filesystem::copy_file(orvex_test::DataPath("fonts/DejaVuSans.ttf"), "font.ttf");
    std::ofstream("tip.cfg") << "[font]\nfont=font.ttf\nfontsize=12\n[bodytext]\n1=Hello\n";
    {
        Framework app;
        Cast cast(nullptr, nullptr);
        auto* sprite = new Sprite(&cast);
        sprite->SetTooltipCfg(u"tip.cfg");

        cast.MouseHover(120, 130);
        CastMember* tip = sprite->GetTooltip();
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->GetClassMemberType(), 14);
        EXPECT_TRUE(cast.Contains(tip));
        EXPECT_GT(tip->GetW(), 0);
        EXPECT_EQ(tip->GetX(), 125); // beside the pointer

        // The pointer leaves: the tooltip fades out and stays for the next hover.
        EXPECT_FALSE(cast.MouseHoverEnded(400, 400, true));
        EXPECT_EQ(sprite->GetTooltip(), tip);
    }
    Ticks::ClearFake();
}

} // namespace
