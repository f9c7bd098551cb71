/*
 * Runs Registry against a RegistryStore kept in a file and checks values, keys, types, sizes and
 * the error code a failure leaves behind. A Registry has a root and a current path: CreateKey or
 * SetKey picks the path, and the value calls then work on that key. Names are matched without
 * regard to case, and UTF-16 text is narrowed to bytes on its way in. Each fixture test ends by
 * checking that no key handle is still open in the store.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "core/Debug.h"
#include "core/Registry.h"
#include "platform/RegistryStore.h"

namespace {

// The flush must come first: the log is read back through a second stream, which sees only what
// has reached the file.
std::string LogText() {
    Debug::DebugFlush();
    std::ifstream in("debug.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class RegistryTest : public ::testing::Test {
protected:
    // Declared before reg_, which takes its address. Members are destroyed in reverse order, so
    // the store outlives the registry that uses it.
    RegistryStore store_{"registry-test.dat"};
    Registry reg_{&store_};
    const std::u16string key_ = u"SOFTWARE\\Orvex\\ZVTK";

    // Runs while reg_ still exists, so a handle that the registry keeps open between calls counts
    // as a leak, as does one lost on an early return.
    void TearDown() override { EXPECT_EQ(store_.OpenHandleCount(), 0u) << "a key was left open"; }
};

TEST_F(RegistryTest, StartsUnderTheLocalMachineWithNoPath) {
    EXPECT_EQ(reg_.GetRootKey(), HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(reg_.PathIsValid());
    EXPECT_TRUE(reg_.GetLazyWrite());
}

TEST_F(RegistryTest, WritesAndReadsTheGamesValues) {
    ASSERT_TRUE(reg_.CreateKey(key_));
    EXPECT_EQ(reg_.GetCurrentPath(), key_);
    EXPECT_TRUE(reg_.WriteString(u"InstallDir", u"/opt/zvtk"));
    EXPECT_TRUE(reg_.WriteInt(u"RandomSeed", -123456));
    EXPECT_EQ(reg_.ReadString(u"InstallDir", "none"), "/opt/zvtk");
    EXPECT_EQ(reg_.ReadInt(u"RandomSeed", 0), -123456);
    EXPECT_EQ(reg_.GetDataType(u"InstallDir"), REG_SZ);
    EXPECT_EQ(reg_.GetDataType(u"RandomSeed"), REG_DWORD);
    // Nine characters and the closing zero: the size is in bytes as stored.
    EXPECT_EQ(reg_.GetDataSize(u"InstallDir"), 10);
    EXPECT_EQ(reg_.GetDataSize(u"RandomSeed"), 4);
    EXPECT_EQ(reg_.GetValueCount(), 2);
    EXPECT_EQ(reg_.GetSubKeyCount(), 0);
    EXPECT_TRUE(reg_.ValueExists(u"randomseed"));

    // Another registry over a store re-read from the same file: as after a restart.
    RegistryStore reread("registry-test.dat");
    Registry again(&reread);
    // With false a missing key is not created, so success shows that the key came from the file.
    // The path is in lower case to show that keys ignore case too.
    ASSERT_TRUE(again.SetKey(u"software\\orvex\\zvtk", false));
    EXPECT_EQ(again.ReadString(u"InstallDir", "none"), "/opt/zvtk");
    EXPECT_EQ(again.ReadInt(u"RandomSeed", 0), -123456);
}

TEST_F(RegistryTest, MissingValuesAndWrongTypesGiveTheDefaults) {
    ASSERT_TRUE(reg_.CreateKey(key_));
    EXPECT_EQ(reg_.ReadInt(u"Missing", 77), 77);
    EXPECT_EQ(reg_.ReadString(u"Missing", "dflt"), "dflt");
    EXPECT_TRUE(reg_.WriteString(u"Short", u"ab"));
    EXPECT_EQ(reg_.ReadInt(u"Short", 5), 5); // a string value, though it fits in 4 bytes
    EXPECT_TRUE(reg_.WriteInt(u"Number", 3));
    EXPECT_EQ(reg_.ReadString(u"Number", "dflt"), "dflt");
    // A missing value has type 0 and size -1. The reason is left in GetLastError, read here right
    // after the failing call.
    EXPECT_EQ(reg_.GetDataType(u"Missing"), 0u);
    EXPECT_EQ(reg_.GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(reg_.GetDataSize(u"Missing"), -1);
    EXPECT_FALSE(reg_.ValueExists(u"Missing"));
    EXPECT_FALSE(reg_.DeleteValue(u"Missing"));
    EXPECT_TRUE(reg_.DeleteValue(u"Short"));
    EXPECT_FALSE(reg_.ValueExists(u"Short"));
}

TEST_F(RegistryTest, StringsOf255CharactersOrMoreAreNeitherWrittenNorRead) {
    ASSERT_TRUE(reg_.CreateKey(key_));
    const std::u16string fits(254, u'x');
    EXPECT_TRUE(reg_.WriteString(u"Fits", fits));
    EXPECT_EQ(reg_.ReadString(u"Fits", "d"), std::string(254, 'x'));
    // 254 characters and the closing zero make 255 bytes, the most that passes. One character more
    // is refused whole, not cut, so no value is left behind.
    EXPECT_FALSE(reg_.WriteString(u"TooLong", std::u16string(255, u'x')));
    EXPECT_FALSE(reg_.ValueExists(u"TooLong"));

    // A longer value put there by someone else reads as the default.
    HKEY key;
    // Goes past Registry straight to the store, which accepts the 300 characters that WriteString
    // would refuse.
    ASSERT_EQ(store_.OpenKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Orvex\\ZVTK", KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    const std::string big(300, 'y');
    ASSERT_EQ(store_.SetValue(key, "Big", REG_SZ, reinterpret_cast<const uint8_t*>(big.c_str()),
                              static_cast<uint32_t>(big.size() + 1)),
              ERROR_SUCCESS);
    // An expandable string of the right size is read too.
    ASSERT_EQ(store_.SetValue(key, "Expand", REG_EXPAND_SZ, reinterpret_cast<const uint8_t*>("%HOME%"), 7),
              ERROR_SUCCESS);
    // This handle belongs to the test, and TearDown counts the open handles of the whole store.
    store_.CloseKey(key);
    EXPECT_EQ(reg_.ReadString(u"Big", "d"), "d");
    // The 7 bytes are six characters and the closing zero. The text comes back as stored, with
    // %HOME% not expanded.
    EXPECT_EQ(reg_.ReadString(u"Expand", "d"), "%HOME%");
}

TEST_F(RegistryTest, NamesAndValuesAreNarrowedToTheLowByte) {
    ASSERT_TRUE(reg_.CreateKey(u"K\u0141"));
    // U+0161 keeps its low byte 0x61, "a"; U+01E9 keeps 0xE9.
    EXPECT_TRUE(reg_.WriteString(u"n\u0161me", u"caf\u01E9"));
    // The value was stored under "name", and the lookup ignores case. 0xE9 comes back as that one
    // byte, not as UTF-8.
    EXPECT_EQ(reg_.ReadString(u"NAME", "d"), std::string("caf\xE9"));
    // U+0141 narrows to 0x41, "A", so the key created above is "KA".
    EXPECT_TRUE(reg_.KeyExists(u"kA"));
}

TEST_F(RegistryTest, SetKeyOfAMissingKeyFailsLogsAndKeepsThePath) {
    ASSERT_TRUE(reg_.CreateKey(key_));
    EXPECT_FALSE(reg_.SetKey(u"SOFTWARE\\Nowhere", false));
    EXPECT_EQ(reg_.GetCurrentPath(), key_);
    EXPECT_EQ(reg_.GetLastError(), ERROR_FILE_NOT_FOUND);
    // The 2 in the log text is the value of ERROR_FILE_NOT_FOUND.
    EXPECT_NE(LogText().find("Error SK 2"), std::string::npos) << LogText();
    // An empty path succeeds without creating anything and leaves the registry with no current
    // key.
    EXPECT_TRUE(reg_.SetKey(u"", false));
    EXPECT_FALSE(reg_.PathIsValid());
    EXPECT_TRUE(reg_.SetKey(u"New\\Key", true));
    EXPECT_EQ(reg_.GetCurrentPath(), u"New\\Key");
}

TEST_F(RegistryTest, KeyExistsAndDeleteKey) {
    ASSERT_TRUE(reg_.CreateKey(u"A\\B"));
    EXPECT_TRUE(reg_.KeyExists(u"a\\b"));
    // The key was created under the local machine, so the same path under another root is missing,
    // and the miss is logged.
    EXPECT_FALSE(reg_.KeyExists(u"A\\B", HKEY_CURRENT_USER));
    EXPECT_NE(LogText().find("Error KE 2"), std::string::npos);
    // Deleting a key that is not there counts as success.
    EXPECT_TRUE(reg_.DeleteKey(u"Missing"));
    // A key with subkeys is refused, so a tree has to be deleted from its leaves upward.
    EXPECT_FALSE(reg_.DeleteKey(u"A")); // has a subkey
    EXPECT_TRUE(reg_.SetKey(u"A", false));
    EXPECT_EQ(reg_.GetSubKeyCount(), 1);
    EXPECT_TRUE(reg_.DeleteKey(u"A\\B"));
    EXPECT_FALSE(reg_.KeyExists(u"A\\B"));
    EXPECT_EQ(reg_.GetSubKeyCount(), 0);
}

TEST_F(RegistryTest, OperationsOnAMissingCurrentKeyFail) {
    EXPECT_TRUE(reg_.SetRootKey(HKEY_USERS));
    EXPECT_TRUE(reg_.CreateKey(u"Gone"));
    EXPECT_TRUE(reg_.DeleteKey(u"Gone"));
    // The current path still names the deleted key. Counts then give -1, the type 0 and reads
    // their default.
    EXPECT_EQ(reg_.GetSubKeyCount(), -1);
    EXPECT_EQ(reg_.GetValueCount(), -1);
    EXPECT_EQ(reg_.GetDataType(u"x"), 0u);
    EXPECT_EQ(reg_.GetLastError(), ERROR_FILE_NOT_FOUND);
    // Writing does not bring the deleted key back.
    EXPECT_FALSE(reg_.WriteInt(u"x", 1));
    EXPECT_FALSE(reg_.WriteString(u"x", u"y"));
    EXPECT_EQ(reg_.ReadInt(u"x", 9), 9);
}

TEST_F(RegistryTest, SetRootKeyAcceptsOnlyThePredefinedRoots) {
    EXPECT_FALSE(reg_.SetRootKey(HKEY(0x80000004u)));
    EXPECT_FALSE(reg_.SetRootKey(HKEY()));
    // A refused root leaves the current one in place.
    EXPECT_EQ(reg_.GetRootKey(), HKEY_LOCAL_MACHINE);
    for (HKEY root : {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS}) {
        EXPECT_TRUE(reg_.SetRootKey(root));
        EXPECT_EQ(reg_.GetRootKey(), root);
    }
    reg_.SetLazyWrite(false);
    ASSERT_TRUE(reg_.CreateKey(u"P"));
    EXPECT_TRUE(reg_.WriteInt(u"v", 1)); // flushed writes work the same
    // ClearKey undoes three settings at once: the root left at HKEY_USERS by the loop, the lazy
    // writing switched off above, and the path.
    EXPECT_TRUE(reg_.ClearKey());
    EXPECT_EQ(reg_.GetRootKey(), HKEY_LOCAL_MACHINE);
    EXPECT_TRUE(reg_.GetLazyWrite());
    EXPECT_FALSE(reg_.PathIsValid());
}

// Stays outside the RegistryTest fixture because it works on the default store, not on the
// fixture's file.
TEST(RegistryDefaultTest, UsesTheUsersStore) {
    Registry reg;
    ASSERT_TRUE(reg.CreateKey(u"SOFTWARE\\Orvex\\ZVTK"));
    ASSERT_TRUE(reg.WriteInt(u"RandomSeed", 5));
    // reg is still alive here, so a second store that finds the value in the same file shows that
    // it was written out and not merely held in memory.
    RegistryStore reread(RegistryStore::Default().FilePath());
    Registry again(&reread);
    ASSERT_TRUE(again.SetKey(u"SOFTWARE\\Orvex\\ZVTK", false));
    EXPECT_EQ(again.ReadInt(u"RandomSeed", 0), 5);
}

} // namespace
