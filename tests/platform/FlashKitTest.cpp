// The kit layer: choosing and loading a kit, the required entry points, windows by handle.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/FlashBitmap.h"
#include "platform/FlashKit.h"
#include "platform/FlashKitRecording.h"
#include "platform/FlashWindow.h"
#include "platform/FlashWindows.h"
#include "platform/swf/SwfKit.h"
#include "support/MovieTestSupport.h"

namespace {

using orvex_test::KitScope;

// Yields 0 when no loaded kit has registered the window class or when the size is refused, so the
// tests also use it to probe whether a kit is there.
FlashHwnd Child(int w = 40, int h = 30) {
    return FlashWindows::CreateWindowEx(0, kFlashWindowClass, "", kFlashStyleChild, 0, 0, w, h, 0);
}

TEST(FlashKitChoice, EnvironmentWinsOverTheApplicationsChoiceWhichWinsOverTheDefault) {
    // The variable outranks SetChoice, so a value left over in the shell would decide the first
    // two answers. Both settings last beyond this test and are cleared again at its end.
    unsetenv(FlashKit::kEnvironmentVariable);
    FlashKit::SetChoice("");
    // An empty choice counts as no choice and falls through to the default.
    EXPECT_EQ(FlashKit::ChosenKit(), "swf");
    FlashKit::SetChoice("recording");
    EXPECT_EQ(FlashKit::ChosenKit(), "recording");
    setenv(FlashKit::kEnvironmentVariable, "none", 1);
    EXPECT_EQ(FlashKit::ChosenKit(), "none");
    unsetenv(FlashKit::kEnvironmentVariable);
    FlashKit::SetChoice("");
}

TEST(FlashKitChoice, TheSettingsFileChoosesWhenNothingElseDoes) {
    unsetenv(FlashKit::kEnvironmentVariable);
    FlashKit::SetChoice("");
    orvex_test::MovieServices services;
    // The settings rank below SetChoice and above the built-in default: on their own they give
    // "none", and the later SetChoice overrides them while they stay in place.
    services.UseSettings("flashkit=none");
    EXPECT_EQ(FlashKit::ChosenKit(), "none");
    FlashKit::SetChoice("recording");
    EXPECT_EQ(FlashKit::ChosenKit(), "recording");
    FlashKit::SetChoice("");
}

TEST(FlashKitVolume, TheMixerVolumeGoesToThePlayersInProportion) {
    SetFlashAudioVolume(64); // no kit: nothing
    KitScope kit("recording");
    SetFlashAudioVolume(64);
    // 64 comes out as half of 0xFFFF rounded down, 65535 / 2 = 32767 = 0x7FFF, which puts full
    // volume at 128. The 500 below lies beyond that and is held at 0xFFFF.
    EXPECT_EQ(FlashKitRecording::GetAudioVolume(), 0x7FFFu);
    SetFlashAudioVolume(500);
    EXPECT_EQ(FlashKitRecording::GetAudioVolume(), 0xFFFFu);
}

TEST(FlashKitLoad, TheKitNamedNoneDoesNotLoadAndEveryOperationIsRefused) {
    KitScope kit("none");
    EXPECT_FALSE(kit.Loaded());
    EXPECT_FALSE(FlashKit::IsLoaded());
    // Get() may be called without a kit, but its entry points are then null, so a caller has to
    // check before calling through them.
    EXPECT_EQ(FlashKit::Get().FPC_Play, nullptr);
    EXPECT_EQ(FlashKit::LoadedKit(), "");
    EXPECT_EQ(Child(), 0u) << "no window class without a kit";
    EXPECT_EQ(SetFlashWindowListener(1, nullptr, nullptr), 0);
}

TEST(FlashKitLoad, AnUnknownKitDoesNotLoad) {
    KitScope kit("no-such-kit");
    EXPECT_FALSE(kit.Loaded());
}

TEST(FlashKitLoad, TheRecordingKitResolvesAllFourteenEntryPoints) {
    KitScope kit("recording");
    ASSERT_TRUE(kit.Loaded());
    const FlashKit::EntryPoints& e = FlashKit::Get();
    // The functions have different signatures; casting them to void* lets one loop check them all,
    // the two optional ones included.
    const void* all[] = {reinterpret_cast<void*>(e.RegisterFlashWindowClassEx), reinterpret_cast<void*>(e.FPCIsFlashInstalled),
                         reinterpret_cast<void*>(e.RegisterFlashWindowClass), reinterpret_cast<void*>(e.GetUsingFlashVersion),
                         reinterpret_cast<void*>(e.UnregisterFlashWindowClass), reinterpret_cast<void*>(e.FPCSetEventListener),
                         reinterpret_cast<void*>(e.FPC_Play), reinterpret_cast<void*>(e.FPC_Stop),
                         reinterpret_cast<void*>(e.FPC_PutAudioVolume), reinterpret_cast<void*>(e.FPC_GetAudioVolume),
                         reinterpret_cast<void*>(e.FPCCallFunctionW), reinterpret_cast<void*>(e.FPCCallFunctionBSTR),
                         reinterpret_cast<void*>(e.FPCSetReturnValueA), reinterpret_cast<void*>(e.FPCSetReturnValueW)};
    for (const void* p : all)
        EXPECT_NE(p, nullptr);
    EXPECT_EQ(FlashKit::LoadedKit(), "recording");
    // The major version sits in the top byte, so version 10 reads as 0x0A000000 and up.
    EXPECT_EQ(e.GetUsingFlashVersion() >> 24, 10u);
}

class RequiredEntryPoint : public ::testing::TestWithParam<const char*> {};

TEST_P(RequiredEntryPoint, MissingItTheKitIsReleasedAndNoEntryPointStays) {
    // A kit that is already loaded would be kept and the load would report success, so it has to
    // go first. Reset comes before Omit because it also clears the omissions.
    FreeFlashPlayerControl();
    FlashKitRecording::Reset();
    FlashKit::SetChoice("recording");
    FlashKitRecording::Omit(GetParam());
    EXPECT_FALSE(LoadFlashPlayerControl());
    EXPECT_FALSE(FlashKit::IsLoaded());
    // One required and one optional pointer are checked: a failed load empties the whole table,
    // not just the entry that was missing.
    EXPECT_EQ(FlashKit::Get().FPC_Play, nullptr);
    EXPECT_EQ(FlashKit::Get().FPCSetReturnValueA, nullptr);
    EXPECT_EQ(Child(), 0u) << "the library was released, its window class with it";
    FlashKit::SetChoice("");
    // Without this the omission would carry over and make later loads of the recording kit fail.
    FlashKitRecording::Reset();
}

// The two FPCSetReturnValue names are left out on purpose, since a kit loads without them.
INSTANTIATE_TEST_SUITE_P(Twelve, RequiredEntryPoint,
                         ::testing::Values("RegisterFlashWindowClassEx", "FPCIsFlashInstalled",
                                           "RegisterFlashWindowClass", "GetUsingFlashVersion",
                                           "UnregisterFlashWindowClass", "FPCSetEventListener", "FPC_Play",
                                           "FPC_Stop", "FPC_PutAudioVolume", "FPC_GetAudioVolume",
                                           "FPCCallFunctionW", "FPCCallFunctionBSTR"));

TEST(FlashKitLoad, TheTwoReturnValueEntryPointsAreOptional) {
    FreeFlashPlayerControl();
    FlashKitRecording::Reset();
    FlashKit::SetChoice("recording");
    FlashKitRecording::Omit("FPCSetReturnValueA");
    FlashKitRecording::Omit("FPCSetReturnValueW");
    EXPECT_TRUE(LoadFlashPlayerControl());
    // An optional entry point that is missing stays null while the rest are filled in, so its
    // users need a null check even when a kit is loaded.
    EXPECT_EQ(FlashKit::Get().FPCSetReturnValueA, nullptr);
    EXPECT_NE(FlashKit::Get().FPCCallFunctionBSTR, nullptr);
    FreeFlashPlayerControl();
    FlashKit::SetChoice("");
    FlashKitRecording::Reset();
}

TEST(FlashKitLoad, LoadingTwiceKeepsTheFirstKitAndFreeingDestroysItsWindows) {
    KitScope kit("recording");
    ASSERT_TRUE(kit.Loaded());
    // A new choice counts only for the next real load. With a kit in place the second load returns
    // true and changes nothing; switching needs FreeFlashPlayerControl first.
    FlashKit::SetChoice("swf");
    EXPECT_TRUE(LoadFlashPlayerControl());
    EXPECT_EQ(FlashKit::LoadedKit(), "recording");
    const FlashHwnd w = Child();
    ASSERT_NE(w, 0u);
    FreeFlashPlayerControl();
    EXPECT_FALSE(FlashKit::IsLoaded());
    // The handle outlives the window it named, but asking about it is still allowed and simply
    // gives false.
    EXPECT_FALSE(FlashWindows::IsWindow(w));
    FreeFlashPlayerControl(); // a second free does nothing
}

TEST(FlashKitLoad, TheSwfKitIsVersionTenWithPerPixelAlpha) {
    KitScope kit("swf");
    ASSERT_TRUE(kit.Loaded());
    EXPECT_EQ(FlashKit::Get().GetUsingFlashVersion(), SwfKit::kVersion);
    EXPECT_EQ(FlashKit::Get().GetUsingFlashVersion() >> 24, 10u);
    EXPECT_TRUE(FlashDisplayHasPerPixelAlpha());
    // The kit's own volume is set and read back as the same number, without the scaling that
    // SetFlashAudioVolume applies.
    FlashKit::Get().FPC_PutAudioVolume(0x8000);
    EXPECT_EQ(FlashKit::Get().FPC_GetAudioVolume(), 0x8000u);
}

TEST(FlashWindows, SizesOutsideOneTo8192AndUnknownClassesMakeNoWindow) {
    KitScope kit("recording");
    // One side just below the range and one just above it; a single bad side is enough for the
    // refusal.
    EXPECT_EQ(Child(0, 10), 0u);
    EXPECT_EQ(Child(10, FlashWindows::kMaxSide + 1), 0u);
    EXPECT_EQ(FlashWindows::CreateWindowEx(0, "Other", "", 0, 0, 0, 10, 10, 0), 0u);
    // No window has this handle: a message to it gives 0 and destroying it gives false.
    EXPECT_EQ(FlashWindows::SendMessage(12345, FlashMsg::Paint, 0, 0), 0);
    EXPECT_FALSE(FlashWindows::DestroyWindow(12345));
}

// A listener that destroys the window it hears from, in the middle of the kit's call.
void DestroyingListener(FlashHwnd window, void* user, FlashNotifyHeader*) {
    *static_cast<bool*>(user) = FlashWindows::DestroyWindow(window);
}

TEST(FlashWindows, AWindowDestroyedFromItsOwnListenerGoesWhenTheCallReturns) {
    KitScope kit("recording");
    const FlashHwnd w = Child();
    bool destroyed = false;
    ASSERT_EQ(SetFlashWindowListener(w, &DestroyingListener, &destroyed), 1);
    // DestroyWindow reports success inside the listener, but the window must last until the kit's
    // paint call has returned, since the kit is still working on it. Only then do the handle and
    // the window count go.
    FlashWindows::SendMessage(w, FlashMsg::Paint, 0, 0); // paints, the listener destroys
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(FlashWindows::IsWindow(w));
    EXPECT_EQ(FlashWindows::CountWindows(), 0);
    // The recorded calls can still be read by handle after the window is gone. DestroyWindow as
    // the last entry shows that the kit got no further message for it.
    const auto log = FlashKitRecording::Calls(w);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "DestroyWindow");
}

TEST(FlashBitmap, HandsOutPicturesByHandleUntilDeleted) {
    // Pixels are given as 0xAARRGGBB and lie in memory lowest byte first: 0xFF112233 becomes 33 22
    // 11 FF, so bits[0] is the blue 0x33 and bits[3] the alpha 0xFF.
    const FlashBitmapHandle b = FlashBitmap::Create(2, 1, {0xFF112233u, 0x80445566u});
    ASSERT_NE(b, 0u);
    FlashBitmap::Info info;
    ASSERT_TRUE(FlashBitmap::Get(b, info));
    EXPECT_EQ(info.width, 2);
    EXPECT_EQ(info.bits[0], 0x33); // blue first in memory
    EXPECT_EQ(info.bits[3], 0xFF);
    EXPECT_TRUE(FlashBitmap::Delete(b));
    EXPECT_FALSE(FlashBitmap::Get(b, info));
    // 2 x 2 needs four pixels and only three are given, so no handle is made.
    EXPECT_EQ(FlashBitmap::Create(2, 2, {1, 2, 3}), 0u) << "the size must match the pixels";
}

} // namespace
