// The save folder and the players' saved-game files.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/ConfigFile.h"
#include "game/GameTestSupport.h"
#include "game/flow/CPlayerFiles.h"
#include "platform/PlatformPaths.h"
#include "shell/ConfigFilePlayers.h"

using namespace game_test;

namespace {

TEST(PlayerFiles, TheSavedGamesFolderOfTheTitleByDefault)
{
    WriteConfig("game.cfg", "[game]\n");
    ConfigFile settings(u"game.cfg");
    // Without use_local_save_folder the path is built under the data home folder with the title as
    // its last part. The call also creates the folder, which is checked below.
    const std::u16string folder = CPlayerFiles::SaveFolder(&settings, u"Paws & Clues");
    EXPECT_EQ(Narrow(folder), PlatformPaths::DataHomeFolder() + "/Orvex/Saved Games/Paws & Clues");
    EXPECT_TRUE(std::filesystem::is_directory(Narrow(folder)));
}

TEST(PlayerFiles, ALocalFolderIsSaveBesideTheProgramUnlessNamed)
{
    WriteConfig("game.cfg", "[game]\nuse_local_save_folder=1\n");
    {
        // The block ends this ConfigFile before game.cfg is written again, so the second half
        // reads a fresh object and not the old settings.
        ConfigFile settings(u"game.cfg");
        EXPECT_EQ(CPlayerFiles::SaveFolder(&settings, u"Paws & Clues"), u"save");
        EXPECT_TRUE(std::filesystem::is_directory("save"));
    }
    WriteConfig("game.cfg", "[game]\nuse_local_save_folder=1\nlocal_save_folder=games/mine/\n");
    ConfigFile settings(u"game.cfg");
    // The trailing slash of the setting is dropped, since file names are later joined on with a
    // slash of their own. Both levels of the folder are created.
    EXPECT_EQ(CPlayerFiles::SaveFolder(&settings, u"Paws & Clues"), u"games/mine");
    EXPECT_TRUE(std::filesystem::is_directory("games/mine"));
}

TEST(PlayerFiles, AnUnsafeTitleGivesNoFolder)
{
    WriteConfig("game.cfg", "[game]\n");
    ConfigFile settings(u"game.cfg");
    // A title that would climb out of the folder gives an empty string, which callers must take as
    // having nowhere to save.
    EXPECT_EQ(CPlayerFiles::SaveFolder(&settings, u"../elsewhere"), u"");
}

TEST(PlayerFiles, ThePlayersFileByVariantAndOnlyForPlainNames)
{
    struct Case { const char16_t* player; int variant; const char16_t* file; };
    // Variant 2 adds _ext to the name, while 1 and 3 share the plain file. An empty name, a
    // separator or a leading dot gives no file at all.
    const Case cases[] = {
        {u"Ann", 1, u"save/Ann.cfg"}, {u"Ann", 2, u"save/Ann_ext.cfg"}, {u"Ann", 3, u"save/Ann.cfg"},
        {u"", 1, u""},                {u"../x", 1, u""},               {u"a/b", 1, u""},
        {u".hidden", 1, u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPlayerFiles::SaveFile(u"save", c.player, c.variant), c.file) << Narrow(c.player);
    // An empty folder must not turn into a path such as /Ann.cfg at the root.
    EXPECT_EQ(CPlayerFiles::SaveFile(u"", u"Ann", 1), u"");
}

TEST(PlayerFiles, EveryNameThePlayerListTakesHasASaveFileAndNoOtherDoes)
{
    // Compares two separate checks, that of the player list and that of the save files. If they
    // drifted apart, a player could be listed whose game cannot be saved, so a change to one rule
    // needs the same change to the other.
    for (const char16_t* name : {u"Ann", u"Zo\u00EB", u"a.b", u"Ann.", u"A/b", u"A\\b", u".Ann", u"..", u"/", u"\\x"}) {
        const bool listed = ConfigFilePlayers::CheckNewPlayerName(name) == PlayerList::NameCheck::kOk;
        EXPECT_EQ(listed, !CPlayerFiles::SaveFile(u"save", name, 1).empty()) << Narrow(name);
    }
    ConfigFilePlayers players(u"players.cfg");
    EXPECT_EQ(players.AddPlayer(u"A/b"), PlayerList::NameCheck::kNotAFileName);
    EXPECT_EQ(players.CheckPlayerName(u".hidden"), PlayerList::NameCheck::kNotAFileName);
    // Neither refused name may leave an entry behind.
    EXPECT_TRUE(players.GetSortedPlayers().empty());
}

TEST(PlayerFiles, DeletingAPlayerRemovesBothFilesAndTheirCompanions)
{
    std::filesystem::create_directories("save");
    // Ann_ext.cfg itself is left out, so the deletion also has to pass over a file that is not
    // there and still remove its companion. Bob's file shows that other players are untouched.
    for (const char* f : {"save/Ann.cfg", "save/Ann.cfge", "save/Ann_ext.cfge", "save/Bob.cfge"})
        WriteFile(f, "[Main]\n");
    CPlayerFiles::DeleteSaves(u"save", u"Ann");
    EXPECT_FALSE(std::filesystem::exists("save/Ann.cfg"));
    EXPECT_FALSE(std::filesystem::exists("save/Ann.cfge"));
    EXPECT_FALSE(std::filesystem::exists("save/Ann_ext.cfge"));
    EXPECT_TRUE(std::filesystem::exists("save/Bob.cfge"));
    CPlayerFiles::DeleteSaves(u"save", u"Nobody"); // nothing there: nothing happens
}

} // namespace
