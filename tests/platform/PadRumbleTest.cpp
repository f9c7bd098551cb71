// Vibration through a pad's kernel event device, over a stand-in sysfs tree and stand-in
// devices: finding the device, the capability check, the effect and play events sent, and
// the real device opener on a plain file, which takes no effect.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/PadRumble.h"
#include "support/FakeEventDevice.h"

using namespace orvex_test;

namespace fs = std::filesystem;

namespace {

class PadRumbleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // js0 has two event nodes (the lower one is the pad's), js1 none.
        for (const char* folder : {"sys/js0/device/event7", "sys/js0/device/event3", "sys/js0/device/input",
                                   "sys/js0/device/eventx", "sys/js1/device", "dev"})
            fs::create_directories(folder);
        std::ofstream("sys/js1/device/name") << "pad without events\n";
    }
    PadRumble Rumble() { return PadRumble("sys", "dev", FakeEventDevices(&record)); }

    EventDeviceRecord record;
};

} // namespace

TEST_F(PadRumbleTest, EachPadIsTheLowestEventNodeBesideItsJoystick) {
    PadRumble rumble = Rumble();
    EXPECT_EQ(rumble.DevicePath(0), "dev/event3");
    EXPECT_EQ(rumble.DevicePath(1), "");
    EXPECT_EQ(rumble.DevicePath(2), "");
    EXPECT_EQ(rumble.DevicePath(-1), "");
    EXPECT_EQ(rumble.DevicePath(4), "");
    EXPECT_EQ(rumble.Probe(0), PadRumble::Support::kRumble);
    EXPECT_EQ(rumble.Probe(1), PadRumble::Support::kNoDevice);
    EXPECT_FALSE(rumble.Set(1, 100, 100, 100));
    EXPECT_EQ(record.opened, 1);
}

TEST_F(PadRumbleTest, TheSpeedsAndTheDurationGoToOneRumbleEffectThatIsPlayedAndStopped) {
    PadRumble rumble = Rumble();
    ASSERT_TRUE(rumble.Set(0, 40000, 1000, 250));
    ASSERT_EQ(record.uploads.size(), 1u);
    const ff_effect& first = record.uploads[0];
    EXPECT_EQ(first.type, FF_RUMBLE);
    EXPECT_EQ(first.id, -1); // a new effect
    EXPECT_EQ(first.u.rumble.strong_magnitude, 40000);
    EXPECT_EQ(first.u.rumble.weak_magnitude, 1000);
    EXPECT_EQ(first.replay.length, 250);
    EXPECT_EQ(first.replay.delay, 0);
    ASSERT_EQ(record.written.size(), 1u);
    EXPECT_EQ(record.written[0].type, EV_FF);
    EXPECT_EQ(record.written[0].code, 5); // the id the device gave
    EXPECT_EQ(record.written[0].value, 1);

    // A change updates the same effect; both speeds 0 stops it.
    ASSERT_TRUE(rumble.Set(0, 65535, 65535, -1));
    ASSERT_EQ(record.uploads.size(), 2u);
    EXPECT_EQ(record.uploads[1].id, 5);
    EXPECT_EQ(record.uploads[1].replay.length, 0); // until stopped
    ASSERT_TRUE(rumble.Set(0, 0, 0, -1));
    EXPECT_EQ(record.uploads.size(), 2u);
    ASSERT_EQ(record.written.size(), 3u);
    EXPECT_EQ(record.written[2].code, 5);
    EXPECT_EQ(record.written[2].value, 0);

    // Closing stops and removes the effect.
    rumble.Close(0);
    ASSERT_EQ(record.written.size(), 4u);
    EXPECT_EQ(record.written[3].value, 0);
    EXPECT_EQ(record.removed, std::vector<int>{5});
    EXPECT_EQ(record.opened, 1);
}

TEST_F(PadRumbleTest, DurationsTheDeviceCannotTimePlayUntilStopped) {
    struct Case {
        int durationMs;
        int length;
    };
    const Case cases[] = {{-1, 0}, {0, 0}, {1, 1}, {65535, 65535}, {65536, 0}, {600000, 0}};
    PadRumble rumble = Rumble();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.durationMs);
        ASSERT_TRUE(rumble.Set(0, 1, 1, c.durationMs));
        EXPECT_EQ(record.uploads.back().replay.length, c.length);
    }
}

TEST_F(PadRumbleTest, ADeviceWithoutRumbleOrThatCannotBeOpenedHasNoVibration) {
    record.rumble = false;
    PadRumble rumble = Rumble();
    EXPECT_EQ(rumble.Probe(0), PadRumble::Support::kNoRumble);
    EXPECT_FALSE(rumble.Set(0, 100, 100, 100));
    EXPECT_TRUE(record.uploads.empty());
    EXPECT_TRUE(record.written.empty());

    PadRumble closed("sys", "dev", [](const std::string&) { return std::unique_ptr<PadRumble::Device>(); });
    EXPECT_EQ(closed.Probe(0), PadRumble::Support::kNoRumble);
    EXPECT_FALSE(closed.Set(0, 100, 100, 100));
}

TEST_F(PadRumbleTest, AnUnpluggedDeviceIsLookedForAgainOnTheNextCall) {
    PadRumble rumble = Rumble();
    ASSERT_TRUE(rumble.Set(0, 100, 100, 100));
    record.writesFail = true;
    EXPECT_FALSE(rumble.Set(0, 200, 200, 100));
    record.writesFail = false;
    ASSERT_TRUE(rumble.Set(0, 300, 300, 100));
    EXPECT_EQ(record.opened, 2);
    EXPECT_EQ(record.uploads.back().id, -1); // a new effect on the new device
}

// The system's own opener on a stand-in node: a plain file opens, but takes no force-feedback
// call, so the pad has no vibration and nothing is written to it.
TEST_F(PadRumbleTest, ThePlainFileStandInOpensButOffersNoRumble) {
    PadRumble missing("sys", "dev", PadRumble::OpenDevice);
    EXPECT_EQ(missing.Probe(0), PadRumble::Support::kNoRumble); // no dev/event3 yet
    std::ofstream("dev/event3").close();
    EXPECT_NE(PadRumble::OpenDevice("dev/event3"), nullptr);
    PadRumble plain("sys", "dev", PadRumble::OpenDevice);
    EXPECT_EQ(plain.Probe(0), PadRumble::Support::kNoRumble);
    EXPECT_FALSE(plain.Set(0, 100, 100, 100));
    EXPECT_EQ(fs::file_size("dev/event3"), 0u);
}
