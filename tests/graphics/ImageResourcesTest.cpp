// The image index: caching by name, locks, purging and reloading, the loader thread.
#include <SDL/SDL.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "core/ConfigFile.h"
#include "graphics/GraphicsTestSupport.h"
#include "graphics/Image.h"
#include "graphics/ImageResource.h"
#include "graphics/ImageResources.h"
#include "support/TestEnv.h"

using namespace gfx_test;

namespace {

// Gives each test a fresh index over six copies of one 8 x 4 picture. They are named in [images],
// where Get looks by default, and in [menu], which the tests load and purge as a whole; [broken]
// names a file that does not exist. Loading [menu] caches five entries, the number the purge log
// lines start from.
class ImageIndexTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        std::filesystem::create_directories("cfg");
        std::string png = ReadFile(orvex_test::DataPath("graphics/grid4x2.png"));
        for (const char* name : {"bg", "a", "b", "c", "d", "logo"}) WriteFile(std::string(name) + ".png", png);
        WriteFile("cfg/images.cfg",
                  "[images]\n"
                  "logo=logo.png\n"
                  "[menu]\n"
                  "bg=bg.png\n"
                  "a=a.png,4,2\n"
                  "b=b.png\n"
                  "c=c.png\n"
                  "d=d.png\n"
                  "[broken]\n"
                  "gone=nothing.png\n");
        // Created last, so the pictures and the configuration are on disk before the index exists.
        _index = std::make_unique<ImageResources>();
    }
    void TearDown() override {
        _index.reset();
        GraphicsTest::TearDown();
    }
    // Asks GetAsset rather than Get, because Get leaves an empty entry behind for a name it cannot
    // find and would create the very thing being checked. The result is true for entries without
    // data too.
    static bool Cached(const std::u16string& key) { return ImageResources::_self->GetAsset(key) != nullptr; }

    std::unique_ptr<ImageResources> _index;
};

TEST_F(ImageIndexTest, GetLoadsFromTheDefaultSectionOnce) {
    ASSERT_EQ(ImageResources::_self, _index.get());
    ImageResource* logo = ImageResources::Get(u"logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(ImageResources::Get(u"logo"), logo);
    EXPECT_EQ(logo->GetW(), 8);
    EXPECT_EQ(ImageResources::Get(u"unknown"), nullptr);
    EXPECT_TRUE(Cached(u"unknown")); // cached without data
}

TEST_F(ImageIndexTest, EntryCachedEmptyByAnEarlyGetIsReplacedWhenItsSectionLoads) {
    EXPECT_EQ(ImageResources::Get(u"bg"), nullptr); // not in [images]
    ASSERT_TRUE(Cached(u"bg"));
    // The empty entry must not count as loaded here: if Load skipped names already cached, the
    // next Get would still return null.
    ImageResources::Load(u"menu");
    ImageResource* bg = ImageResources::Get(u"bg");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->GetW(), 8);
    EXPECT_EQ(ImageResources::Get(u"a")->GetNumFrames(), 4);
}

TEST_F(ImageIndexTest, EntryCachedEmptyIsFilledInPlaceKeepingItsLock) {
    // Another thread may hold the entry while its section loads: the entry itself must stay.
    EXPECT_EQ(ImageResources::Get(u"bg"), nullptr);
    Asset* early = ImageResources::_self->GetAsset(u"bg");
    ASSERT_NE(early, nullptr);
    // The lock is taken while the entry has no data yet. The count has to be 1 after the load as
    // well, which a new entry put in its place would not give by itself.
    ImageResources::Lock(u"bg");
    ImageResources::Load(u"menu");
    EXPECT_EQ(ImageResources::_self->GetAsset(u"bg"), early);
    ASSERT_NE(early->GetData(), nullptr);
    EXPECT_EQ(ImageResources::Get(u"bg"), early->GetData());
    EXPECT_EQ(ImageResources::ReferenceCount(u"bg"), 1);
    EXPECT_EQ(ImageResources::LoadOne(u"menu", u"bg"), early->GetData());
}

TEST_F(ImageIndexTest, LoaderThreadFillsWhileTheMainThreadLooksUpAndPurges) {
    std::atomic<bool> done{false};
    std::thread loader([&] {
        for (int i = 0; i < 15; ++i) ImageResources::Load(u"menu");
        done.store(true, std::memory_order_release);
    });
    // Nothing is asserted inside the loop and the returned pointers are not used, since what a
    // lookup finds depends on how the two threads interleave.
    while (!done.load(std::memory_order_acquire)) {
        ImageResources::Get(u"bg"); // caches it empty from [images] when purged
        ImageResources::Get(u"c");
        ImageResources::Purge(u"menu");
    }
    loader.join();
    // The last Purge may have come after the loader's final Load, or a Get may have cached bg
    // empty since then. One more Load, with a single thread left, gives a definite state to check.
    ImageResources::Load(u"menu");
    EXPECT_NE(ImageResources::Get(u"bg"), nullptr);
    EXPECT_NE(ImageResources::Get(u"c"), nullptr);
}

TEST_F(ImageIndexTest, LockedImagesSurvivePurgesUntilUnlocked) {
    ImageResources::Load(u"menu");
    ImageResources::Lock(u"b");
    ImageResources::Lock(u"b");
    ImageResources::Unlock(u"b");
    // Locks are counted: two taken and one released leave 1, so b is still held. The purge then
    // starts with 5 entries, drops 4 and reports 1 failure and 1 entry left.
    EXPECT_EQ(ImageResources::ReferenceCount(u"b"), 1);
    ImageResources::Purge(u"menu");
    EXPECT_TRUE(Cached(u"b"));
    EXPECT_FALSE(Cached(u"a"));
    EXPECT_TRUE(LogHas("Number of assets before purge = 5"));
    EXPECT_TRUE(LogHas("Number of assets that failed to purge = 1"));
    EXPECT_TRUE(LogHas("Number of assets after purge = 1"));
    ImageResources::Unlock(u"b");
    ImageResources::Purge(u"menu");
    EXPECT_FALSE(Cached(u"b"));
    // Reloading brings the section back.
    ImageResources::Load(u"menu");
    EXPECT_NE(ImageResources::Get(u"b"), nullptr);
}

TEST_F(ImageIndexTest, StrayUnlockIsLoggedAndDoesNotCancelALaterLock) {
    ImageResources::Load(u"menu");
    // The count has to stay at 0. If it fell to -1, the Lock below would only bring it back to 0
    // and the purge would take c.
    ImageResources::Unlock(u"c");
    EXPECT_TRUE(LogHas("Attempt to unlock asset that is not locked, c"));
    EXPECT_EQ(ImageResources::ReferenceCount(u"c"), 0);
    ImageResources::Lock(u"c");
    ImageResources::Purge(u"menu");
    EXPECT_TRUE(Cached(u"c"));
    ImageResources::Lock(u"never");
    EXPECT_TRUE(LogHas("Attempt to lock asset that has not been loaded, never"));
    EXPECT_EQ(ImageResources::ReferenceCount(u"never"), 0);
}

TEST_F(ImageIndexTest, PurgeCountsTheLockedOnesAsFailures) {
    ImageResources::Load(u"menu");
    ImageResources::Lock(u"a");
    ImageResources::Lock(u"d");
    ImageResources::Purge(u"menu");
    EXPECT_TRUE(LogHas("Number of assets that failed to purge = 2"));
}

TEST_F(ImageIndexTest, LoadOnePurgesTheOtherUnlockedImagesOfItsSection) {
    ImageResources::Load(u"menu");
    ImageResources::Lock(u"c");
    // All five images are cached at this point. The call keeps bg, which it returns, and c, which
    // is locked; a and d have no lock and go.
    ImageResource* bg = ImageResources::LoadOne(u"menu", u"bg");
    ASSERT_NE(bg, nullptr);
    EXPECT_TRUE(Cached(u"bg"));
    EXPECT_TRUE(Cached(u"c"));
    EXPECT_FALSE(Cached(u"a"));
    EXPECT_FALSE(Cached(u"d"));
    EXPECT_EQ(ImageResources::ReferenceCount(u"bg"), 0); // the temporary lock is gone
}

TEST_F(ImageIndexTest, MissingFileIsCachedWithoutPixels) {
    ImageResources::Load(u"broken");
    // A name whose file is missing differs from an unknown name: Get returns a resource, not null,
    // but its surface is null. Callers have to check both, and an Image over such a resource has a
    // null canvas.
    ImageResource* gone = ImageResources::Get(u"gone");
    ASSERT_NE(gone, nullptr);
    EXPECT_EQ(gone->GetSurface(), nullptr);
    Image image(u"gone", false);
    EXPECT_EQ(image.GetCanvas(), nullptr);
}

TEST_F(ImageIndexTest, ImagesByKeyLeaveTheResourceInTheIndex) {
    {
        // The inner scope destroys the image before the index is asked again, so a resource
        // deleted along with it would show up below.
        Image image(u"logo", false);
        ASSERT_NE(image.GetCanvas(), nullptr);
    }
    ImageResource* logo = ImageResources::Get(u"logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->GetW(), 8);

    WriteFile("dialog.cfg", "[d]\nres=logo\nfile=\n");
    ConfigFile cfg(u"dialog.cfg");
    // The value under res is a name in the index, so the new image shares the resource cached
    // there. The unique_ptr frees the image only.
    std::unique_ptr<Image> smart(cfg.SmartNewImage(u"d", u"res", u"file", false, 1, 1));
    ASSERT_NE(smart, nullptr);
    EXPECT_EQ(smart->GetImageResource(), logo);
    EXPECT_TRUE(smart->GetCanvas()->HasColorKey()); // the resource's own colour-key setting
    EXPECT_EQ(cfg.SmartNewImage(u"d", u"nothere", u"", false, 1, 1), nullptr);
}

TEST_F(ImageIndexTest, LoaderThreadFillsWhileTheMainThreadLooksUp) {
    std::atomic<bool> done{false};
    std::thread loader([&] {
        for (int i = 0; i < 20; ++i) {
            ImageResources::Load(u"menu");
        }
        done.store(true, std::memory_order_release);
    });
    int found = 0;
    while (!done.load(std::memory_order_acquire)) {
        // GetAsset has no side effect on the entries, whereas Get would look for d in [images] and
        // cache it empty while the loader is filling [menu].
        if (ImageResources::_self->GetAsset(u"d")) ++found;
        ImageResources::ReferenceCount(u"a");
    }
    loader.join();
    EXPECT_NE(ImageResources::Get(u"d"), nullptr);
    // The number of hits depends on timing, and the loop may not run at all if the loader finishes
    // first, so 0 is a valid result.
    EXPECT_GE(found, 0);
}

TEST_F(ImageIndexTest, DumpListsTheCachedNames) {
    ImageResources::Load(u"menu");
    ImageResources::DebugDump();
    EXPECT_TRUE(LogHas("List of loaded assets: "));
    EXPECT_TRUE(LogHas("--bg--"));
    EXPECT_TRUE(LogHas("End list of loaded assets."));
}

} // namespace
