// The quit dialog: only OK quits; Enter closes it as expired, which resumes the game.
#include <gtest/gtest.h>

#include <memory>

#include "core/ConfigFile.h"
#include "dialogs/DialogItem.h"
#include "game/GameScreenSupport.h"
#include "game/dialogs/CZVMessagePopup.h"
#include "game/dialogs/QuitDialog.h"
#include "shell/Application.h"
#include "sprites/Cast.h"

using namespace game_test;

namespace {

// Writes both kinds of news into one list, so a test can tell a closing by button from an expiry
// and also see their order. The third argument of a click is not kept.
class Listener : public DialogListener {
public:
    void DialogButtonClicked(int d, int item, int) override { heard.push_back("clicked " + std::to_string(d) + " " + std::to_string(item)); }
    void DialogTimesUp(int d) override { heard.push_back("expired " + std::to_string(d)); }
    std::vector<std::string> heard;
};

class QuitDialogTest : public GameScreenFixture {
protected:
    // The pictures and the description must be on disk before Init reads them. The dialog gets
    // number 4, which the tests expect to hear back and must pass with a direct press; the final
    // frame takes the clock well past its opening.
    void SetUp() override
    {
        GameScreenFixture::SetUp();
        SaveKeyedStrip("button.bmp", 4, 40, 20);
        SaveStrip("tiles.bmp", 3, 32, 96);
        WriteConfig("cfg/dquit.cfg", "[dialog]\ncontrols=quit_controls\ntext=0\n"
                                     "[quit_controls]\n1=quit_bg\n"
                                     "[quit_bg]\ntype=background\nimg=tiles.bmp\ntilecols=3\ntilerows=3\n"
                                     "[okbutton]\ntype=button\npos=10,40\nimg=button.bmp\n"
                                     "[cancelbutton]\ntype=button\npos=60,40\nimg=button.bmp\nexitcode=2\n");
        config = std::make_unique<ConfigFile>(u"cfg/dquit.cfg");
        manager->SetMasterInput(true);
        dialog = new QuitDialog(framework.get(), nullptr, config.get(), manager->GetCast(), 4, nullptr, &listener);
        dialog->Init(config.get(), u"dialog");
        dialog->Show(0, 0, -1, -1, false, 200);
        Frame(400);
    }
    void TearDown() override
    {
        // The quit flag and code are static members of Application, so a test that quits would
        // otherwise leave the next one already quitting.
        Application::quit = false;
        Application::quitCode = 0;
        Cast* cast = manager->GetCast();
        // A dialog that was closed has already left the cast, so it is removed here only if still
        // there. The cast ends its cycle before the delete, and the delete comes before the base
        // TearDown, which ends the fixture the dialog was built on.
        if (cast->Contains(dialog))
            cast->Remove(dialog, false);
        cast->EndAnimationCycle();
        delete dialog;
        GameScreenFixture::TearDown();
    }
    void Click(int id)
    {
        // Works through the manager like a real click, with frames of 1 ms so that hardly any time
        // passes.
        ClickItem(manager.get(), dialog, id, [this] { Frame(1); });
    }

    std::unique_ptr<ConfigFile> config;
    Listener listener;
    QuitDialog* dialog = nullptr;
};

TEST_F(QuitDialogTest, EnterClosesItAsExpiredWithoutQuitting)
{
    manager->KeyDown(SDLK_RETURN, KMOD_NONE, 13);
    // The short frame lets the key take effect and the long one outlasts the fade-out; after both,
    // the dialog must no longer be the cast's current one.
    Frame(10);
    Frame(500); // its fade-out
    EXPECT_FALSE(Application::IsQuitting());
    EXPECT_EQ(listener.heard, std::vector<std::string>{"expired 4"});
    EXPECT_NE(manager->GetCast()->GetDialog(), dialog);
    EXPECT_EQ(sounds, std::vector<std::string>{"AU_DIALOG_SELECT"});
}

TEST_F(QuitDialogTest, CancelClosesOnlyOkQuitsWithCodeZero)
{
    Click(2);
    EXPECT_FALSE(Application::IsQuitting());
    EXPECT_EQ(sounds, std::vector<std::string>{"AU_DIALOG_SELECT"});
    // The number 5 does not match this dialog's 4, so even item 1 must not quit. The next call
    // differs in that number alone.
    dialog->DialogButtonClicked(5, 1, 0); // another dialog's OK
    EXPECT_FALSE(Application::IsQuitting());
    dialog->DialogButtonClicked(4, 1, 0);
    EXPECT_TRUE(Application::IsQuitting());
    EXPECT_EQ(Application::GetQuitCode(), 0);
}

TEST_F(QuitDialogTest, ClickingOkQuits)
{
    Click(1);
    EXPECT_TRUE(Application::IsQuitting());
}

} // namespace
