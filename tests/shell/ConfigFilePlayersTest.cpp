#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/ConfigFile.h"
#include "shell/ConfigFilePlayers.h"

namespace {

class PlayersTest : public ::testing::Test {
protected:
    void SetUp() override { ConfigFile::TurnEncryption(true); } // the list stays plain anyway
};

} // namespace

TEST_F(PlayersTest, MissingFileStartsEmptyAtIndexOne) {
    ConfigFilePlayers players(u"players.cfg");
    EXPECT_EQ(players.GetCount(), 1);
    EXPECT_TRUE(players.GetSortedPlayers().empty());
    EXPECT_TRUE(players.GetCurrentPlayer().empty());
}

TEST_F(PlayersTest, PlayersComeBackInTheOrderTheyWereAdded) {
    {
        ConfigFilePlayers players(u"players.cfg");
        for (const char16_t* name : {u"Zoe", u"adam", u"Mia"}) players.AddPlayer(name);
        EXPECT_EQ(players.GetCount(), 4);
    }
    EXPECT_TRUE(std::filesystem::exists("players.cfg"));
    EXPECT_FALSE(std::filesystem::exists("players.cfge"));
    ConfigFilePlayers again(u"players.cfg");
    EXPECT_EQ(again.GetSortedPlayers(), (std::vector<std::u16string>{u"Zoe", u"adam", u"Mia"}));
    EXPECT_EQ(again.GetCount(), 4);
    const int id = static_cast<int>(static_cast<double>(again.Value(u"playerid", u"adam", -1.0)));
    EXPECT_GE(id, 0);
    EXPECT_EQ(again.ContainsPlayer(u"Mia"), u"Mia");
    EXPECT_EQ(again.ContainsPlayer(u"Nobody"), u"");
}

TEST_F(PlayersTest, CurrentPlayerCarriesItsIdAndDefaultsForRatingAndLocation) {
    ConfigFilePlayers players(u"players.cfg");
    players.AddPlayer(u"Ann");
    players.SetCurrentPlayer(u"Ann");
    const int id = static_cast<int>(static_cast<double>(players.Value(u"playerid", u"Ann", -1.0)));
    EXPECT_EQ(players.GetCurrentPlayerId(), id);
    EXPECT_EQ(players.Value(u"playerrating", u"Ann", u"1500").Text(), u"1500");
    EXPECT_EQ(players.Value(u"playerloc", u"Ann", u"????").Text(), u"????");
    players.AddRating(u"Ann", 1620);
    players.AddLocation(u"Ann", u"Oslo");

    ConfigFilePlayers again(u"players.cfg");
    EXPECT_EQ(again.GetCurrentPlayer(), u"Ann");
    EXPECT_EQ(again.GetCurrentPlayerId(), id);
    EXPECT_EQ(again.GetCurrentPlayerRating(), u"1620");
    EXPECT_EQ(again.GetCurrentPlayerLocation(), u"Oslo");
}

TEST_F(PlayersTest, DeletePlayerRemovesTheEntryAndBothPlayerFiles) {
    std::filesystem::create_directories("players");
    std::ofstream("players/Ann.plr") << "x";
    std::ofstream("players/Ann.plre") << "x";
    std::ofstream("players/Bob.plr") << "x";
    ConfigFilePlayers players(u"players.cfg");
    players.AddPlayer(u"Ann");
    players.AddPlayer(u"Bob");

    EXPECT_FALSE(players.DeletePlayer(u"Nobody"));
    EXPECT_TRUE(players.DeletePlayer(u"Ann"));
    EXPECT_FALSE(std::filesystem::exists("players/Ann.plr"));
    EXPECT_FALSE(std::filesystem::exists("players/Ann.plre"));
    EXPECT_TRUE(std::filesystem::exists("players/Bob.plr"));
    EXPECT_EQ(ConfigFilePlayers(u"players.cfg").GetSortedPlayers(), std::vector<std::u16string>{u"Bob"});
}

TEST_F(PlayersTest, ANameThatIsAPathDeletesNoFileOutsideTheFolder) {
    std::ofstream("victim.plr") << "x";
    std::ofstream("players.cfg") << "[players]\n../victim=1\n";
    ConfigFilePlayers players(u"players.cfg");
    EXPECT_TRUE(players.DeletePlayer(u"../victim"));
    EXPECT_TRUE(std::filesystem::exists("victim.plr"));
    EXPECT_TRUE(players.GetSortedPlayers().empty());
}

TEST_F(PlayersTest, NamesThatWouldChangeTheFilesStructureAreRefused) {
    struct Case { std::u16string name; bool storable; };
    const Case cases[] = {
        {u"Ann", true}, {u"Jean-Luc", true}, {u"Z\u00f6e", true}, {u"a b", true},
        {u"", false}, {u"x=1", false}, {u"#x", false}, {u"[info]", false}, {u"a\nn=5", false},
        {u"a\rb", false}, {u" lead", false}, {u"trail ", false},
        {u";x", false},      // a comment line
        {u"a;b", true},
        {u"\u010a", true},  // the list is UTF-16: its low byte no longer stands alone
        {u"\u0141ukasz", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConfigFilePlayers::IsStorableName(c.name), c.storable);
    }
    {
        ConfigFilePlayers players(u"players.cfg");
        players.AddPlayer(u"Ann");
        players.AddPlayer(u"Eve\n[info]\nn=99");
        players.SetCurrentPlayer(u"x\ncurplayer=Mallory");
    }
    ConfigFilePlayers again(u"players.cfg");
    EXPECT_EQ(again.GetSortedPlayers(), (std::vector<std::u16string>{u"Ann"}));
    EXPECT_EQ(again.GetCount(), 2);
    EXPECT_EQ(again.GetCurrentPlayer(), u"");
}

// A count beyond the int range (or at its end) neither wraps nor is cast out of range: new
// players still come after the old ones, in the order they were added.
TEST_F(PlayersTest, ACountAtOrBeyondTheIntRangeKeepsThePlayersInOrder) {
    for (const char* count : {"2147483647", "1e300", "1e20"}) {
        SCOPED_TRACE(count);
        std::ofstream("players.cfg") << "[info]\nn=" << count << "\n[players]\nAnn=1\nBob=2\n";
        {
            ConfigFilePlayers players(u"players.cfg");
            EXPECT_EQ(players.GetCount(), 2147483647);
            players.AddPlayer(u"Zed");
            players.AddPlayer(u"Cy");
            players.AddPlayer(u"Al");
        }
        ConfigFilePlayers again(u"players.cfg");
        EXPECT_EQ(again.GetSortedPlayers(), (std::vector<std::u16string>{u"Ann", u"Bob", u"Zed", u"Cy", u"Al"}));
    }
}

TEST_F(PlayersTest, AddingARefusedNameSaysWhy) {
    using Check = ConfigFilePlayers::NameCheck;
    ConfigFilePlayers players(u"players.cfg");
    const std::pair<std::u16string, Check> cases[] = {{u"", Check::kEmpty},
                                                      {u"Ann ", Check::kBlankAtEnd},
                                                      {u";Ann", Check::kReservedCharacter},
                                                      {u"A=b", Check::kReservedCharacter},
                                                      {u"A\nb", Check::kControlCharacter},
                                                      // Its saved games are files named after it.
                                                      {u"A/b", Check::kNotAFileName},
                                                      {u"A\\b", Check::kNotAFileName},
                                                      {u".Ann", Check::kNotAFileName},
                                                      {u"..", Check::kNotAFileName},
                                                      {u"Ann", Check::kOk}};
    for (const auto& c : cases) {
        // The check that the enter-name dialog asks first agrees with adding, and adds nothing.
        EXPECT_EQ(players.CheckPlayerName(c.first), c.second);
        EXPECT_TRUE(players.GetSortedPlayers().empty());
    }
    for (const auto& c : cases) EXPECT_EQ(players.AddPlayer(c.first), c.second);
    players.SetCurrentPlayer(u"[x]");
    players.AddLocation(u"Ann", u"Oslo#1");
    ConfigFilePlayers again(u"players.cfg");
    EXPECT_EQ(again.GetSortedPlayers(), std::vector<std::u16string>{u"Ann"});
    EXPECT_EQ(again.GetCurrentPlayer(), u"");
    EXPECT_EQ(again.GetPlayerLocation(u"Ann"), u"????");
}

// Names beyond Latin-1 survive a reload: the list is written as UTF-16 (an 8-bit list once
// turned "\u0141ukasz" into "Aukasz"). An 8-bit list is converted on its next write, its
// Latin-1 names unchanged.
TEST_F(PlayersTest, NamesBeyondLatin1SurviveAndAnEightBitListBecomesUtf16) {
    std::ofstream("players.cfg", std::ios::binary) << "[info]\r\nn=2\r\n[players]\r\nZo\xEB=1\r\n";
    {
        ConfigFilePlayers players(u"players.cfg");
        EXPECT_EQ(players.AddPlayer(u"\u0141ukasz"), ConfigFilePlayers::NameCheck::kOk);
        players.SetCurrentPlayer(u"\u0141ukasz");
    }
    std::ifstream in("players.cfg", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    ConfigFilePlayers again(u"players.cfg");
    EXPECT_EQ(again.GetSortedPlayers(), (std::vector<std::u16string>{u"Zo\u00eb", u"\u0141ukasz"}));
    EXPECT_EQ(again.GetCurrentPlayer(), u"\u0141ukasz");
}
