// The shell's side of the standard dialogs: the player list under the choose-player dialog
// deletes exactly a player's two files and none outside its folder, the script keeps one
// child dialog of each kind, and the program exports the input-method functions.
#include "dialogs/StandardDialogSupport.h"

#include <cstdio>

#include "core/GameTime.h"
#include "dialogs/ConfigFileDeleteNameDialog.h"
#include "dialogs/ConfigFileEnterNameDialog.h"
#include "dialogs/ConfigFilePlayAsDialog.h"
#include "dialogs/DeleteNameDialog.h"
#include "dialogs/PlayAsDialog.h"
#include "shell/AppScript.h"
#include "shell/ConfigFilePlayers.h"

using namespace dialog_test;

namespace {

namespace fs = std::filesystem;

class PlayerFilesTest : public StandardDialogFixture {
protected:
    void SetUp() override {
        StandardDialogFixture::SetUp();
        script.deleteName = Load<ConfigFileDeleteNameDialog>("ddelname.cfg");
        lineHeight = font->TextDim(u"L").height;
    }
    // The files of the player folder and the ones a path could reach, by name.
    static std::vector<std::string> Files() {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(".")) {
            if (!entry.is_regular_file()) continue;
            const std::string path = entry.path().lexically_normal().string();
            if (path.rfind("players", 0) == 0 || path.find("victim") != std::string::npos) names.push_back(path);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    void Delete(PlayAsDialog* d, int line) {
        DialogItem* list = d->GetListItem();
        Click(d->GetX() + list->GetX() + 20, d->GetY() + list->GetY() + line * lineHeight + lineHeight / 2);
        Key(SDLK_DELETE);
        PastAttachGuard();
        auto* question = dynamic_cast<DeleteNameDialog*>(script.children[DialogScript::kDeleteNameDialog]);
        ASSERT_NE(question, nullptr);
        ClickId(question, 1);
        Frame();
    }
    int lineHeight = 0;
};

TEST_F(PlayerFilesTest, DeletingAPlayerRemovesExactlyItsTwoFilesAndNothingOutsideTheFolder) {
    fs::create_directories("players/sub");
    for (const char* name : {"players/Ann.plr", "players/Ann.plre", "players/Annie.plr", "players/Ann.plr.bak",
                             "players/sub/Ann.plr", "victim.plr", "victim.plre"})
        std::ofstream(name) << "x";
    {
        ConfigFilePlayers list(u"players.cfg");
        list.AddPlayer(u"Ann");
        list.AddPlayer(u"Annie");
    }
    // A hand-edited entry that names a path (the list is stored as UTF-16).
    {
        std::ofstream out("players.cfg", std::ios::app | std::ios::binary);
        for (char c : std::string("[players]\n../victim=3\n")) out << c << '\0';
    }
    ConfigFilePlayers list(u"players.cfg");
    ASSERT_EQ(list.GetSortedPlayers(), (std::vector<std::u16string>{u"Ann", u"Annie", u"../victim"}));

    auto* config = Load<ConfigFilePlayAsDialog>("dplayas.cfg");
    auto* d = Own(new PlayAsDialog(&list, config, &script, cast, 1, nullptr, &framework, nullptr));
    d->Init(config, u"dialog");
    d->Show(0, 0, -1, -1, false, 0);
    PastAttachGuard();

    Delete(d, 0);
    const std::vector<std::string> left = {"players.cfg",         "players/Ann.plr.bak", "players/Annie.plr",
                                           "players/sub/Ann.plr", "victim.plr",          "victim.plre"};
    EXPECT_EQ(Files(), left);
    Frame(400);
    Delete(d, 1);
    EXPECT_EQ(Files(), left);
    EXPECT_EQ(ConfigFilePlayers(u"players.cfg").GetSortedPlayers(), std::vector<std::u16string>{u"Annie"});
}

// A list numbered out of order by hand (the new player's number falls between the others):
// the player confirmed is the one selected, and the rating goes to that player.
TEST_F(PlayerFilesTest, AnAddedPlayerIsTheOneConfirmedWhenTheListIsNumberedOutOfOrder) {
    std::ofstream("players.cfg") << "[info]\nn=3\n[players]\nCy=9\nAnn=1\nBob=5\n"
                                    "[playerrating]\nCy=1900\nAnn=1200\nBob=1300\n";
    ConfigFilePlayers list(u"players.cfg");
    script.ratings = true;
    script.enterName = Load<ConfigFileEnterNameDialog>("dentername.cfg");
    auto* config = Load<ConfigFilePlayAsDialog>("dplayas.cfg");
    auto* d = Own(new PlayAsDialog(&list, config, &script, cast, 1, nullptr, &framework, nullptr));
    d->Init(config, u"dialog");
    d->Show(0, 0, -1, -1, false, 0);
    PastAttachGuard();
    ASSERT_EQ(d->GetListBoxEntries(), (std::vector<std::u16string>{u"Ann", u"Bob", u"Cy"}));

    ClickId(d, PlayAsDialog::kAddId);
    ASSERT_NE(script.children[DialogScript::kEnterNameDialog], nullptr);
    PastAttachGuard();
    Type("Dan");
    Key(SDLK_RETURN, 13);
    Frame(400);
    ASSERT_EQ(d->GetListItem()->GetListBoxSelectedText(), u"Dan");
    Key(SDLK_RETURN, 13);
    Frame();
    EXPECT_TRUE(d->IsDetached());

    ConfigFilePlayers after(u"players.cfg");
    EXPECT_EQ(after.Value(u"playerrating", u"Dan", u"").Text(), u"1500");
    EXPECT_EQ(after.Value(u"info", u"curplayerrating", u"").Text(), u"1500");
    EXPECT_EQ(after.Value(u"playerrating", u"Cy", u"").Text(), u"1900");
}

TEST(AppScriptDialogsTest, TheScriptKeepsOneChildDialogOfEachKind) {
    Debug::ResetForTest();
    GameTime clock(0);
    AppScript script(nullptr, &clock);
    DialogScript& dialogs = script;
    EXPECT_EQ(dialogs.GetEnterNameDescription(), nullptr);
    EXPECT_EQ(dialogs.GetChildDialog(DialogScript::kTellAFriendDialog), nullptr);
    // Dialogs in no cast: the replaced one is deleted at once (the sanitizer build sees a leak
    // or a double delete otherwise).
    auto* first = new CastMember();
    auto* second = new CastMember();
    dialogs.SetChildDialog(DialogScript::kTellAFriendDialog, first);
    EXPECT_EQ(dialogs.GetChildDialog(DialogScript::kTellAFriendDialog), first);
    dialogs.SetChildDialog(DialogScript::kTellAFriendDialog, first);
    EXPECT_EQ(dialogs.GetChildDialog(DialogScript::kTellAFriendDialog), first);
    dialogs.SetChildDialog(DialogScript::kTellAFriendDialog, second);
    EXPECT_EQ(dialogs.GetChildDialog(DialogScript::kTellAFriendDialog), second);
    EXPECT_EQ(dialogs.GetChildDialog(DialogScript::kEnterNameDialog), nullptr);
    dialogs.SetChildDialog(DialogScript::kHighDetailDialog, new CastMember());
    EXPECT_TRUE(dialogs.PlayAsDialogClosed(true, u"Ann"));
    EXPECT_EQ(dialogs.GetGameVariant(), -1);
    // The script deletes the ones it still keeps.
}

TEST(InputMethodExportTest, TheProgramExportsTheElevenFunctions) {
    FILE* pipe = popen("nm -D --defined-only '" ORVEX_MINIAPP "'", "r");
    ASSERT_NE(pipe, nullptr);
    std::string symbols;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) symbols.append(buffer, n);
    ASSERT_EQ(pclose(pipe), 0);
    for (const char* name :
         {"InputMethod_Init", "InputMethod_InitFromOther", "InputMethod_Quit", "InputMethod_Reset",
          "InputMethod_GetEventNumber", "InputMethod_MoveNextEvent", "InputMethod_GetCurrentMessage",
          "InputMethod_GetCurrentEditingString", "InputMethod_GetCurrentCursorPosition",
          "InputMethod_GetInputMethodName", "InputMethod_PostEvent"})
        EXPECT_NE(symbols.find(std::string(" T ") + name + "\n"), std::string::npos) << name;
}

} // namespace
