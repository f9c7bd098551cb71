/*
 * Tests a registry kept in a file: keys and values are written through handles, then read back,
 * often by a second store opened on the same path. Such a second store sees only what reached the
 * disk, so it proves that changes are written as they are made and not when the first store is
 * destroyed. The tests also fix the error codes for missing names, lacking rights, stale handles
 * and failed writes. Handles are closed by hand, and two tests count them at the end.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/AtomicFile.h"
#include "platform/PlatformPaths.h"
#include "platform/RegistryStore.h"
#include "support/NamedPipe.h"

namespace {

// Reads in binary so that texts compare byte for byte. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class RegistryStoreTest : public ::testing::Test {
protected:
    // The hook is static, so one left behind by a test that ended early would make the writes of
    // later tests fail.
    void TearDown() override { AtomicFile::SetBeforeRenameHookForTest(nullptr); }

    // The stored size counts the closing zero, as REG_SZ data does: "hello" is stored as 6 bytes.
    static long SetString(RegistryStore& store, HKEY key, const std::string& name, const std::string& value) {
        return store.SetValue(key, name, REG_SZ, reinterpret_cast<const uint8_t*>(value.c_str()),
                              static_cast<uint32_t>(value.size() + 1));
    }

    const std::string path_ = "store.dat";
};

TEST_F(RegistryStoreTest, KeysAndValuesSurviveReopeningFromDisk) {
    {
        RegistryStore store(path_);
        HKEY key;
        ASSERT_EQ(store.CreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Orvex\\ZVTK", KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
        ASSERT_EQ(SetString(store, key, "InstallDir", "/opt/game dir/%x"), ERROR_SUCCESS);
        // The little-endian bytes of 0x12345678, which is why the last byte read back below is
        // 0x12.
        const uint8_t seed[4] = {0x78, 0x56, 0x34, 0x12};
        ASSERT_EQ(store.SetValue(key, "RandomSeed", REG_DWORD, seed, 4), ERROR_SUCCESS);
        // A zero, a high byte and a line feed: data that would be cut short or split if the file
        // held it as plain text.
        const uint8_t odd[3] = {0x00, 0xFF, 0x0A};
        // A backslash separates keys in a path but is an ordinary character in the name of a
        // value, as are the tab and the byte above 127.
        ASSERT_EQ(store.SetValue(key, "odd name\t\xE9\\", REG_BINARY, odd, 3), ERROR_SUCCESS);
        ASSERT_EQ(store.SetValue(key, "", 7, nullptr, 0), ERROR_SUCCESS);
        HKEY user;
        // A key without values or subkeys must be written as well, or it would be gone after
        // reopening.
        ASSERT_EQ(store.CreateKey(HKEY_CURRENT_USER, "Empty Key", KEY_READ, &user), ERROR_SUCCESS);
        store.CloseKey(user);
        store.CloseKey(key);
        EXPECT_EQ(store.OpenHandleCount(), 0u);
    }
    RegistryStore again(path_);
    HKEY key;
    ASSERT_EQ(again.OpenKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Orvex\\ZVTK", KEY_READ, &key), ERROR_SUCCESS);
    uint8_t buffer[64];
    uint32_t size = sizeof(buffer);
    uint32_t type = 0;
    ASSERT_EQ(again.QueryValue(key, "InstallDir", &type, buffer, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    // The text has 16 characters and its closing zero makes 17 bytes; the length is given because
    // the literal would otherwise end at that zero.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), size), std::string("/opt/game dir/%x\0", 17));
    // The size goes in as the room in the buffer and comes out as the length of the data, so it is
    // set anew before each query. After the string above it holds 17.
    size = sizeof(buffer);
    ASSERT_EQ(again.QueryValue(key, "RandomSeed", &type, buffer, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(buffer[3], 0x12);
    size = sizeof(buffer);
    ASSERT_EQ(again.QueryValue(key, "ODD NAME\t\xE9\\", &type, buffer, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_BINARY);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), size), std::string("\0\xFF\n", 3));
    size = sizeof(buffer);
    ASSERT_EQ(again.QueryValue(key, "", &type, buffer, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, 7u);
    EXPECT_EQ(size, 0u);
    // Both start at 9 so that the 0 and 4 expected below can only come from the call.
    uint32_t subKeys = 9, values = 9;
    ASSERT_EQ(again.QueryInfoKey(key, &subKeys, &values), ERROR_SUCCESS);
    EXPECT_EQ(subKeys, 0u);
    EXPECT_EQ(values, 4u);
    again.CloseKey(key);
    EXPECT_EQ(again.OpenKey(HKEY_CURRENT_USER, "empty key", KEY_READ, &key), ERROR_SUCCESS);
    again.CloseKey(key);
}

TEST_F(RegistryStoreTest, TheUsersStoreSurvivesARestartOfTheProcess) {
    // A child process writes through the user's store and ends; this process then reads it.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        RegistryStore& store = RegistryStore::Default();
        HKEY key;
        int rc = store.CreateKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Orvex\\ZVTK", KEY_ALL_ACCESS, &key) == ERROR_SUCCESS
                     ? 0
                     : 1;
        const uint8_t value[4] = {42, 0, 0, 0};
        if (rc == 0 && store.SetValue(key, "RandomSeed", REG_DWORD, value, 4) != ERROR_SUCCESS) rc = 2;
        // Leaves without running static destructors or exit handlers. The child has neither closed
        // its key nor flushed, so the value survives only if SetValue has already written it to
        // the file.
        _exit(rc);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // The exit code tells which step failed in the child: 1 for creating the key, 2 for setting
    // the value.
    ASSERT_EQ(WEXITSTATUS(status), 0);

    const std::string file = PlatformPaths::UserDataFolder() + RegistryStore::kFileName;
    EXPECT_NE(file.find("/xdg-data/Orvex/"), std::string::npos) << file;
    // Within this test the parent asks for the default store only after the child has ended, so
    // that loading the file can find the child's value.
    RegistryStore& store = RegistryStore::Default();
    EXPECT_EQ(store.FilePath(), file);
    HKEY key;
    ASSERT_EQ(store.OpenKey(HKEY_LOCAL_MACHINE, "software\\orvex\\zvtk", KEY_READ, &key), ERROR_SUCCESS);
    uint8_t buffer[4] = {};
    uint32_t size = 4;
    ASSERT_EQ(store.QueryValue(key, "randomseed", nullptr, buffer, &size), ERROR_SUCCESS);
    EXPECT_EQ(buffer[0], 42);
    store.CloseKey(key);
}

TEST_F(RegistryStoreTest, NamesCompareWithoutCaseAndKeepTheirFirstSpelling) {
    RegistryStore store(path_);
    HKEY key;
    ASSERT_EQ(store.CreateKey(HKEY_USERS, "Alpha\\Beta", KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    ASSERT_EQ(SetString(store, key, "Name", "1"), ERROR_SUCCESS);
    // Replaces the value written as "Name" instead of adding a second one, hence the count of 1
    // below.
    ASSERT_EQ(SetString(store, key, "NAME", "2"), ERROR_SUCCESS);
    store.CloseKey(key);
    ASSERT_EQ(store.CreateKey(HKEY_USERS, "ALPHA\\beta", KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    uint32_t subKeys = 0, values = 0;
    store.QueryInfoKey(key, &subKeys, &values);
    EXPECT_EQ(values, 1u);
    store.CloseKey(key);
    const std::string text = ReadFile(path_);
    // The key was opened again as "ALPHA\beta", yet the file keeps the spelling it was created
    // with.
    EXPECT_NE(text.find("HKEY_USERS\\Alpha\\Beta"), std::string::npos) << text;
    // Separate roots are separate trees.
    EXPECT_EQ(store.OpenKey(HKEY_CLASSES_ROOT, "Alpha", KEY_READ, &key), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryStoreTest, QueryValueFollowsTheSizeConventions) {
    RegistryStore store(path_);
    HKEY key;
    ASSERT_EQ(store.CreateKey(HKEY_LOCAL_MACHINE, "K", KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    ASSERT_EQ(SetString(store, key, "v", "hello"), ERROR_SUCCESS);
    uint32_t size = 0;
    uint32_t type = 0;
    // Without a buffer the call succeeds and only tells the length: five letters and the closing
    // zero make 6.
    EXPECT_EQ(store.QueryValue(key, "v", &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 6u);
    uint8_t small[3];
    size = sizeof(small);
    // A buffer of 3 bytes is too small for 6. The call fails but still reports the full length, so
    // a caller can allocate that much and ask again.
    EXPECT_EQ(store.QueryValue(key, "v", &type, small, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 6u);
    // A buffer without a size is refused, since the store could not know how much room it has.
    EXPECT_EQ(store.QueryValue(key, "v", nullptr, small, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(store.QueryValue(key, "missing", &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(store.DeleteValue(key, "missing"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(store.DeleteValue(key, "V"), ERROR_SUCCESS);
    EXPECT_EQ(store.QueryValue(key, "v", &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
    store.CloseKey(key);
}

// Rights are fixed when a handle is opened and checked at each use, so the same key answers
// differently through the reader, the writer and the setter.
TEST_F(RegistryStoreTest, HandlesCarryTheirAccessRights) {
    RegistryStore store(path_);
    HKEY key;
    ASSERT_EQ(store.CreateKey(HKEY_LOCAL_MACHINE, "K", KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    store.CloseKey(key);

    HKEY reader;
    ASSERT_EQ(store.OpenKey(HKEY_LOCAL_MACHINE, "K", KEY_READ, &reader), ERROR_SUCCESS);
    EXPECT_EQ(SetString(store, reader, "v", "x"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(store.CreateKey(reader, "Sub", KEY_ALL_ACCESS, &key), ERROR_ACCESS_DENIED);
    store.CloseKey(reader);

    HKEY writer;
    ASSERT_EQ(store.OpenKey(HKEY_LOCAL_MACHINE, "K", KEY_WRITE, &writer), ERROR_SUCCESS);
    EXPECT_EQ(SetString(store, writer, "v", "x"), ERROR_SUCCESS);
    uint32_t size = 0;
    // Write access does not include reading, and even asking for the length alone counts as
    // reading.
    EXPECT_EQ(store.QueryValue(writer, "v", nullptr, nullptr, &size), ERROR_ACCESS_DENIED);
    // One call creates both levels; Sub did not exist, because the attempt through the reader was
    // refused.
    ASSERT_EQ(store.CreateKey(writer, "Sub\\Deeper", KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    store.CloseKey(key);
    store.CloseKey(writer);

    HKEY setter;
    ASSERT_EQ(store.OpenKey(HKEY_LOCAL_MACHINE, "K", KEY_SET_VALUE, &setter), ERROR_SUCCESS);
    EXPECT_EQ(store.DeleteValue(setter, "v"), ERROR_SUCCESS);
    store.CloseKey(setter);
    // Also shows that the refused CreateKey left no handle open.
    EXPECT_EQ(store.OpenHandleCount(), 0u);
}

TEST_F(RegistryStoreTest, BadAndStaleHandlesAreRefused) {
    RegistryStore store(path_);
    HKEY key;
    EXPECT_EQ(store.OpenKey(HKEY(12345u), "", KEY_READ, &key), ERROR_INVALID_HANDLE);
    EXPECT_EQ(store.CloseKey(HKEY(12345u)), ERROR_INVALID_HANDLE);
    EXPECT_EQ(store.OpenKey(HKEY(), "", KEY_READ, &key), ERROR_INVALID_HANDLE);
    ASSERT_EQ(store.CreateKey(HKEY_LOCAL_MACHINE, "Gone", KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    ASSERT_EQ(store.DeleteKey(HKEY_LOCAL_MACHINE, "gone"), ERROR_SUCCESS);
    uint32_t size = 0;
    // The key was deleted while this handle was open. The handle stays valid but reports the
    // deletion, and it must still be closed; only the second close finds it unknown.
    EXPECT_EQ(store.QueryValue(key, "v", nullptr, nullptr, &size), ERROR_KEY_DELETED);
    EXPECT_EQ(store.CloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(store.CloseKey(key), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryStoreTest, DeleteKeyRefusesKeysWithSubkeysAndRoots) {
    RegistryStore store(path_);
    HKEY key;
    ASSERT_EQ(store.CreateKey(HKEY_LOCAL_MACHINE, "A\\B", KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    store.CloseKey(key);
    EXPECT_EQ(store.DeleteKey(HKEY_LOCAL_MACHINE, "A"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(store.DeleteKey(HKEY_LOCAL_MACHINE, "A\\Missing"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(store.DeleteKey(HKEY_LOCAL_MACHINE, "Missing\\B"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(store.DeleteKey(HKEY_LOCAL_MACHINE, ""), ERROR_ACCESS_DENIED);
    // The subkey has to go first; after that A is empty and can be deleted too.
    EXPECT_EQ(store.DeleteKey(HKEY_LOCAL_MACHINE, "A\\B"), ERROR_SUCCESS);
    EXPECT_EQ(store.DeleteKey(HKEY_LOCAL_MACHINE, "A"), ERROR_SUCCESS);
    RegistryStore again(path_);
    EXPECT_EQ(again.OpenKey(HKEY_LOCAL_MACHINE, "A", KEY_READ, &key), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryStoreTest, AWriteInterruptedBeforeItsRenameLeavesTheOldFile) {
    RegistryStore store(path_);
    HKEY key;
    ASSERT_EQ(store.CreateKey(HKEY_LOCAL_MACHINE, "K", KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    ASSERT_EQ(SetString(store, key, "v", "old"), ERROR_SUCCESS);
    const std::string before = ReadFile(path_);
    // Returning false stops the write after the new content is prepared but before it replaces the
    // store file, much like a crash at that point.
    AtomicFile::SetBeforeRenameHookForTest([](const std::string&) { return false; });
    EXPECT_EQ(SetString(store, key, "v", "new"), ERROR_WRITE_FAULT);
    EXPECT_EQ(ReadFile(path_), before);
    AtomicFile::SetBeforeRenameHookForTest(nullptr);
    // The change is still held and reaches the file with the next flush.
    EXPECT_EQ(store.FlushKey(key), ERROR_SUCCESS);
    store.CloseKey(key);
    RegistryStore again(path_);
    ASSERT_EQ(again.OpenKey(HKEY_LOCAL_MACHINE, "K", KEY_READ, &key), ERROR_SUCCESS);
    uint8_t buffer[8];
    uint32_t size = sizeof(buffer);
    ASSERT_EQ(again.QueryValue(key, "v", nullptr, buffer, &size), ERROR_SUCCESS);
    EXPECT_STREQ(reinterpret_cast<char*>(buffer), "new");
    again.CloseKey(key);
}

TEST_F(RegistryStoreTest, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    {
        std::ofstream out(path_, std::ios::binary);
        out << "not a store\n";
    }
    RegistryStore store(path_);
    HKEY key;
    EXPECT_EQ(store.OpenKey(HKEY_LOCAL_MACHINE, "K", KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    // The rejected content is moved to a file with ".bad" added to the name, so the next write
    // does not destroy it.
    EXPECT_EQ(ReadFile(path_ + ".bad"), "not a store\n");
    ASSERT_EQ(store.CreateKey(HKEY_LOCAL_MACHINE, "K", KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    store.CloseKey(key);
    // The store can be read again, so the write after the rejection produced a valid file at the
    // old path.
    RegistryStore again(path_);
    EXPECT_EQ(again.OpenKey(HKEY_LOCAL_MACHINE, "K", KEY_READ, &key), ERROR_SUCCESS);
    again.CloseKey(key);
}

} // namespace

namespace {

TEST(RegistryStoreNamedPipe, AStoreThatIsAPipeIsNotWaitedFor) {
    ASSERT_TRUE(orvex_test::MakePipe("registry.store"));
    // Opening a pipe for reading normally blocks until someone writes to it. The constructor loads
    // the file, so it is the constructor that must come back without a writer.
    EXPECT_TRUE(orvex_test::ReturnsWithoutWriter("registry.store", [] { RegistryStore store("registry.store"); }));
}

} // namespace
