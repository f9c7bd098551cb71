// The pets catalogue: defaults of a pet without its section, lookups, and its image group
// loaded once, when the pet is first shown, and released with the catalogue.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <SDL/SDL.h>

#include "core/Debug.h"
#include "core/FileLimits.h"
#include "game/GameScreenSupport.h"
#include "game/pets/CPetsInfo.h"
#include "graphics/ImageResources.h"

using namespace game_test;

namespace {

// Sets up a catalogue with three entries for two ids: rex, listed twice and fully described, and
// ghost, listed without a section. The picture index has a group [Pet_rex] holding only rex_full,
// so the other image names are plain texts with no picture behind them.
class PetsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories("cfg");
        std::filesystem::create_directories("images");
        SaveStrip("images/rex_full.bmp", 1, 4, 4);
        WriteFile("cfg/images.cfg", "[images]\n[Pet_rex]\nrex_full=images/rex_full.bmp\n");
        WriteFile("cfg/Pets.cfg",
                  "[Pets]\nCount=3\nPet0=rex\nPet1=ghost\nPet2=rex\n"
                  "[Pet_rex]\nName=Rex\nFullImage=rex_full\nNormalImage=rex_normal\nSmallImage=rex_small\n"
                  "ThumbImage=rex_thumb\nKind=Dog\nAge=3 years\nDescription=Brown and friendly\nFoundIn=park\n"
                  "StoryPet=1\n");
        // The index must exist before a pet's picture is asked for, because the catalogue loads
        // image groups through it.
        index = std::make_unique<ImageResources>();
        pets.LoadFromFile(CPetsInfo::kFileName);
    }
    void TearDown() override
    {
        // Clear releases image groups through the index, so it has to run while the index is still
        // alive.
        pets.Clear();
        index.reset();
    }

    std::unique_ptr<ImageResources> index;
    CPetsInfo pets;
};

TEST_F(PetsTest, PetsAreReadInFileOrder)
{
    ASSERT_TRUE(pets.IsLoaded());
    ASSERT_EQ(pets.GetCount(), 3);
    EXPECT_EQ(pets.FindPet(u"rex"), 0); // the first of two
    // Ids are compared with their case; "Rex" is this pet's name, not its id.
    EXPECT_EQ(pets.FindPet(u"Rex"), -1);
    EXPECT_EQ(pets.GetPetName(0), u"Rex");
    EXPECT_EQ(pets.GetPetKindById(u"rex"), u"Dog");
    EXPECT_EQ(pets.GetPetAgeById(u"rex"), u"3 years");
    EXPECT_EQ(pets.GetPetDescriptionById(u"rex"), u"Brown and friendly");
    EXPECT_EQ(pets.GetPetNormalImageById(u"rex"), u"rex_normal");
    EXPECT_EQ(pets.GetPetThumbImage(0), u"rex_thumb");
    const CPetInfoRecord* rex = pets.GetPetInfo(0);
    EXPECT_EQ(rex->SmallImage, u"rex_small");
    EXPECT_EQ(rex->FoundIn, u"park");
    EXPECT_TRUE(rex->StoryPet);
}

TEST_F(PetsTest, APetWithoutItsSectionHasTheDefaults)
{
    // Being listed in [Pets] is enough for a record. Missing texts get placeholders, while missing
    // image names stay empty.
    const CPetInfoRecord* ghost = pets.GetPetInfoById(u"ghost");
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->id, u"ghost");
    EXPECT_EQ(ghost->Name, u"Unnamed");
    EXPECT_EQ(ghost->Kind, u"N/A");
    EXPECT_EQ(ghost->Age, u"N/A");
    EXPECT_EQ(ghost->Description, u"N/A");
    EXPECT_EQ(ghost->FullImage, u"");
    EXPECT_EQ(ghost->ThumbImage, u"");
    EXPECT_FALSE(ghost->StoryPet);
    // The group name is "Pet_" followed by the id, so it exists even for a pet without any
    // pictures.
    EXPECT_EQ(ghost->GetGroup(), u"Pet_ghost");
}

TEST_F(PetsTest, BadIndexesAndUnknownIdsGiveNothingAndLoadNothing)
{
    // One below the range, the first index past three pets, and one far beyond.
    for (int i : {-1, 3, 1000}) {
        EXPECT_EQ(pets.GetPetInfo(i), nullptr);
        EXPECT_EQ(pets.GetPetName(i), u"");
        EXPECT_EQ(pets.GetPetFullImage(i), u"");
    }
    EXPECT_EQ(pets.GetPetFullImageById(u"nobody"), u"");
    // GetAsset tells whether a picture is loaded without loading it, so the lookup does not
    // disturb what is being checked.
    EXPECT_EQ(ImageResources::_self->GetAsset(u"rex_full"), nullptr);
}

TEST_F(PetsTest, APetsImageGroupLoadsOnceAndGoesWithTheCatalogue)
{
    EXPECT_EQ(pets.GetPetName(0), u"Rex"); // texts load no pictures
    EXPECT_EQ(ImageResources::_self->GetAsset(u"rex_full"), nullptr);
    // Asking for an image name is what loads the group; the returned text is still just the name.
    EXPECT_EQ(pets.GetPetFullImageById(u"rex"), u"rex_full");
    ASSERT_NE(ImageResources::Get(u"rex_full"), nullptr);
    // Released behind the record's back: asking again does not load the group a second time.
    ImageResources::Purge(u"Pet_rex");
    // The record remembers that its group was loaded once. After an outside Purge a caller
    // therefore gets a valid name whose picture is absent.
    EXPECT_EQ(pets.GetPetFullImage(0), u"rex_full");
    EXPECT_EQ(ImageResources::_self->GetAsset(u"rex_full"), nullptr);

    pets.GetPetInfo(0); // loaded again by hand, then released with the catalogue
    ImageResources::Load(u"Pet_rex");
    ASSERT_NE(ImageResources::_self->GetAsset(u"rex_full"), nullptr);
    // Clear releases the group even though this last load went straight to the index and not
    // through the catalogue.
    pets.Clear();
    EXPECT_FALSE(pets.IsLoaded());
    EXPECT_EQ(pets.GetCount(), 0);
    EXPECT_EQ(ImageResources::_self->GetAsset(u"rex_full"), nullptr);
}

TEST_F(PetsTest, LoadingAgainStartsFromAnEmptyCatalogue)
{
    WriteFile("cfg/Other.cfg", "[Pets]\nCount=1\nPet0=kitty\n");
    pets.LoadFromFile(u"cfg/Other.cfg");
    EXPECT_EQ(pets.GetCount(), 1);
    EXPECT_EQ(pets.FindPet(u"rex"), -1);
    pets.LoadFromFile(u"cfg/missing.cfg");
    // A missing file still counts as loaded, with no pets. IsLoaded therefore cannot tell a
    // missing file from an empty one.
    EXPECT_TRUE(pets.IsLoaded());
    EXPECT_EQ(pets.GetCount(), 0);
}


// A catalogue that asks for more pets than the bound for lists holds the bound's worth, with a
// log line.
TEST_F(PetsTest, APetCountBeyondTheBoundIsHeldToIt)
{
    // The largest 32-bit signed value still reads as a number, yet lies beyond the bound. Only
    // Pet0 is named, so the resulting size comes from the held Count and not from the keys
    // present.
    WriteFile("cfg/Pets.cfg", "[Pets]\nCount=2147483647\nPet0=rex\n");
    // SetUp has already loaded a file of this name. Removing a file that does not exist is no
    // error here.
    std::filesystem::remove("cfg/Pets.cfge");
    Debug::ResetForTest();
    pets.LoadFromFile(CPetsInfo::kFileName);
    EXPECT_EQ(pets.GetCount(), FileLimits::kMaxCount);
    Debug::DebugFlush();
    EXPECT_NE(LogText().find("asks for 2147483647 [Pets] Count"), std::string::npos);
}

} // namespace
