/*
 * Runs File against real files in the working folder and the per-user folder, and checks the bytes
 * on disk as well as the return values. Every test starts from FreshModules, which resets the log,
 * path and text-file state, so nothing set by one test steers the lookup in the next. That lookup
 * links most of the tests: a per-user copy wins over the one in the working folder, and new files
 * go to the per-user folder only where the working folder refuses them. Whole-file loading adds a
 * scrambled companion, named like the plain file with an "e" appended, which later loads read in
 * its place.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/File.h"
#include "core/FileLimits.h"
#include "core/LogTestHelpers.h"
#include "core/TextConvert.h"
#include "platform/AtomicFile.h"
#include "platform/PlatformPaths.h"

using namespace orvex_test;

namespace {

class FileFixture : public FreshModules {
protected:
    // Counts the entries whose name contains ".tmp-", the mark of a save not yet renamed into
    // place. Zero after a failed save means no partial file was left. Subfolders are not searched.
    static int TempFilesIn(const std::string& folder) {
        int n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().filename().string().find(".tmp-") != std::string::npos) ++n;
        return n;
    }
};

// Only a count from 1 to one less than the length cuts the text: 3 of "abcdef" writes "abc". The
// counts -1, 0, 6 and 7 all write the six characters, so 0 does not mean "write nothing".
TEST_F(FileFixture, WriteCountTakesThePrefixOnlyWhenInRange) {
    struct Case {
        int count;
        const char* written;
    };
    const Case cases[] = {{3, "abc"}, {-1, "abcdef"}, {0, "abcdef"}, {6, "abcdef"}, {7, "abcdef"}, {1, "a"}};
    for (const Case& c : cases) {
        {
            // The File is destroyed at the end of this block, so its text has reached the disk
            // before ReadBytes looks at it.
            File f(u"out.txt");
            ASSERT_TRUE(f.OpenW());
            EXPECT_EQ(f.Write(u"abcdef", c.count), 1);
            EXPECT_EQ(f.Write(u"", c.count), 0); // empty text: nothing
        }
        EXPECT_EQ(ReadBytes("out.txt"), c.written) << "count " << c.count;
    }
    // Opening for writing empties the file, so the "a" left by the last case is not in front of
    // the two bytes expected below.
    File f(u"out.txt");
    ASSERT_TRUE(f.OpenW());
    // 0x0141 is written as 0x41 and 0xFFE9 as 0xE9. The second is the wide form that loading gives
    // to byte 0xE9, so such a character survives a save and a load.
    EXPECT_EQ(f.Write(u"\x0141\xFFE9"), 1); // 8-bit: the low byte of each character
    f.Close();
    EXPECT_EQ(ReadBytes("out.txt"), "\x41\xE9");
}

// Reads and writes on a file that is not open report 0 blocks, while Seek and Tell report -1,
// because 0 would be a valid position. A failed open moves the state from kNeverOpened to
// kOpenFailed, so the two can be told apart.
TEST_F(FileFixture, ClosedFileAnswersWithoutTouchingAnything) {
    File f(u"missing.bin");
    EXPECT_EQ(f.GetState(), File::kNeverOpened);
    char buf[4];
    EXPECT_EQ(f.Read(buf, 4), 0);
    EXPECT_EQ(f.Write(buf, 4), 0);
    EXPECT_EQ(f.Write(u"text"), 0);
    EXPECT_EQ(f.Seek(0, SEEK_SET), -1);
    EXPECT_EQ(f.Tell(), -1);
    EXPECT_FALSE(f.OpenR());
    EXPECT_EQ(f.GetState(), File::kOpenFailed);
    EXPECT_FALSE(File::Exists(u"missing.bin"));
}

TEST_F(FileFixture, ReadSeekTellAndExtension) {
    WriteBytes("data.bin", "0123456789");
    File f(u"data.bin");
    ASSERT_TRUE(f.OpenR());
    EXPECT_EQ(f.GetState(), File::kOpen);
    char buf[4] = {};
    // Seek answers with the new position, unlike the C fseek, which answers 0 on success.
    EXPECT_EQ(f.Seek(4, SEEK_SET), 4);
    // Read answers with the number of blocks, not bytes: three bytes read give 1.
    EXPECT_EQ(f.Read(buf, 3), 1);
    EXPECT_EQ(std::string(buf, 3), "456");
    EXPECT_EQ(f.Tell(), 7);
    // Three bytes are left after position 7, so a request for four fails as a whole.
    EXPECT_EQ(f.Read(buf, 4), 0); // a short block is no block
    EXPECT_EQ(f.Read(nullptr, 1), 0);
    f.Close();
    EXPECT_EQ(f.GetState(), File::kClosed);
}

TEST_F(FileFixture, SaveAndLoadWideText) {
    File f(u"text.bin");
    ASSERT_TRUE(f.SaveData(std::u16string(u"ab\xE9")));
    std::string bytes = ReadBytes("text.bin");
    ASSERT_EQ(bytes.size(), 4u); // n characters give n + 1 bytes, the last one zero
    EXPECT_EQ(bytes, std::string("ab\xE9\0", 4));
    std::u16string back;
    ASSERT_TRUE(File(u"text.bin").LoadData(back));
    // The stored zero comes back as a fourth character. A loaded text is thus one longer than the
    // saved one, and saving it again would add another zero.
    EXPECT_EQ(back, std::u16string(u"ab\xFFE9\0", 4)); // bytes widened as signed bytes

    char* data = nullptr;
    int size = -1;
    // The buffer belongs to the caller, who must free it with delete[]. The size counts the stored
    // zero too.
    ASSERT_TRUE(File(u"text.bin").LoadData(&data, size));
    EXPECT_EQ(size, 4);
    EXPECT_EQ(std::string(data, 4), bytes);
    delete[] data;
    EXPECT_FALSE(File(u"nothing.bin").LoadData(&data, size));
}

// The name is already converted before the file is opened, as GetFileName shows, and the static
// Exists converts its argument in the same way.
TEST_F(FileFixture, BackslashesReadAsSlashes) {
    std::filesystem::create_directory("sub");
    WriteBytes("sub/a.txt", "inside");
    File f(u"sub\\a.txt");
    EXPECT_EQ(f.GetFileName(), "sub/a.txt");
    EXPECT_TRUE(f.OpenR());
    EXPECT_TRUE(File::Exists(u"sub\\a.txt"));
}

// U+00E9 becomes the bytes C3 A9 and U+4E2D becomes E4 B8 AD. Names thus keep characters that file
// contents would cut to their low byte.
TEST_F(FileFixture, NamesAreUtf8OnDisk) {
    File f(u"caf\xE9-\x4E2D.txt");
    ASSERT_TRUE(f.SaveData("x", 1));
    EXPECT_TRUE(PathExists("caf\xC3\xA9-\xE4\xB8\xAD.txt"));
}

TEST_F(FileFixture, PerUserCopyIsPreferredForReadingAndWriting) {
    std::string user = UserFolder();
    WriteBytes("cfg.txt", "program folder");
    WriteBytes(user + "cfg.txt", "per-user");
    File reader(u"cfg.txt");
    ASSERT_TRUE(reader.OpenR());
    EXPECT_TRUE(reader.IsStandardUser());
    EXPECT_EQ(reader.GetFileName(), user + "cfg.txt");
    reader.Close();

    // The save must go to the copy that reading finds. Written beside the program instead, the new
    // contents would stay hidden behind the old per-user copy.
    ASSERT_TRUE(File(u"cfg.txt").SaveData("new", 3));
    EXPECT_EQ(ReadBytes(user + "cfg.txt"), "new");
    EXPECT_EQ(ReadBytes("cfg.txt"), "program folder");

    // Without a per-user copy the program folder's file is used and created.
    File plain(u"fresh.txt");
    ASSERT_TRUE(plain.OpenW());
    EXPECT_FALSE(plain.IsStandardUser());
    EXPECT_EQ(plain.GetFileName(), "fresh.txt");
    plain.Close();
    EXPECT_TRUE(PathExists("fresh.txt"));
    EXPECT_FALSE(PathExists(user + "fresh.txt"));
}

TEST_F(FileFixture, UnwritableProgramFolderSendsNewFilesToThePerUserFolder) {
    EnterUnwritableFolder();
    std::string user = UserFolder();
    File f(u"save.dat");
    // No folder is named by the caller: the save moves to the per-user folder by itself, and the
    // File then reports the path it really used. Exists and Delete find the file there under the
    // same short name.
    ASSERT_TRUE(f.SaveData("saved", 5));
    EXPECT_TRUE(f.IsStandardUser());
    EXPECT_EQ(f.GetFileName(), user + "save.dat");
    EXPECT_EQ(ReadBytes(user + "save.dat"), "saved");
    EXPECT_TRUE(File::Exists(u"save.dat"));
    File log(u"append.txt");
    ASSERT_TRUE(log.OpenA());
    EXPECT_EQ(log.GetFileName(), user + "append.txt");
    EXPECT_EQ(File::Delete(u"save.dat"), 0);
    EXPECT_FALSE(PathExists(user + "save.dat"));
    // Nonzero means nothing was deleted; the only copy went with the call before.
    EXPECT_NE(File::Delete(u"save.dat"), 0);
}

// One call removes one copy. Deleting a per-user copy uncovers the one in the program folder, so a
// name present in both places needs two calls before it is gone.
TEST_F(FileFixture, DeleteRemovesTheCopyTheLookupFinds) {
    std::string user = UserFolder();
    WriteBytes("both.txt", "plain");
    WriteBytes(user + "both.txt", "user");
    EXPECT_EQ(File::Delete(u"both.txt"), 0);
    EXPECT_FALSE(PathExists(user + "both.txt"));
    EXPECT_TRUE(PathExists("both.txt"));
    EXPECT_EQ(File::Delete(u"both.txt"), 0);
    EXPECT_FALSE(PathExists("both.txt"));
    EXPECT_NE(File::Delete(nullptr), 0);
}

TEST_F(FileFixture, InterruptedSaveLeavesTheOldFile) {
    WriteBytes("profile.dat", "old contents");
    // A hook that returns false stops the save just before the rename, as if the program had died
    // there. The old file is intact because the new bytes had gone to a temporary file only.
    AtomicFile::SetBeforeRenameHookForTest([](const std::string&) { return false; });
    File f(u"profile.dat");
    EXPECT_FALSE(f.SaveData("new contents that never land", 28));
    AtomicFile::SetBeforeRenameHookForTest(nullptr);
    EXPECT_EQ(ReadBytes("profile.dat"), "old contents");
    EXPECT_EQ(TempFilesIn("."), 0);
    EXPECT_FALSE(PathExists(UserFolder() + "profile.dat")); // a failed write tries no other copy
}

TEST_F(FileFixture, ScramblerIsItsOwnInverse) {
    std::string plain(300, '\0');
    // Multiples of 7 run through all 256 byte values before they repeat, so 300 bytes hold each
    // value at least once.
    for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<char>(i * 7);
    std::string buffer = plain;
    File::DecryptData(reinterpret_cast<unsigned char*>(&buffer[0]), static_cast<unsigned>(buffer.size()));
    EXPECT_NE(buffer, plain);
    int same = 0;
    for (size_t i = 0; i < plain.size(); ++i) same += buffer[i] == plain[i];
    // A scrambler that changed a single byte would pass the check above; this one requires more
    // than 290 of the 300 to differ.
    EXPECT_LT(same, 10);
    File::DecryptData(reinterpret_cast<unsigned char*>(&buffer[0]), static_cast<unsigned>(buffer.size()));
    EXPECT_EQ(buffer, plain);
    File::DecryptData(nullptr, 5); // nothing to do
}

TEST_F(FileFixture, ScrambledCompanionIsWrittenOnceThenPreferred) {
    static const char kBytes[] = "PNG\0\x01\x02 picture bytes";
    // The length comes from the array because the data contains a zero, at which a plain C string
    // would end. The 1 taken off is the closing zero of the literal.
    const std::string plain(kBytes, sizeof kBytes - 1);
    WriteBytes("image.png", plain);
    void* data = nullptr;
    int size = 0;
    ASSERT_TRUE(File::LoadEncryptedFile(u"image.png", &data, &size));
    EXPECT_EQ(std::string(static_cast<char*>(data), static_cast<size_t>(size)), plain);
    delete[] static_cast<char*>(data);

    ASSERT_TRUE(PathExists("image.pnge"));
    std::string companion = ReadBytes("image.pnge");
    // Scrambling keeps the length, so the companion's size is the plain file's size, with no
    // header or padding.
    ASSERT_EQ(companion.size(), plain.size());
    EXPECT_NE(companion, plain);
    File::DecryptData(reinterpret_cast<unsigned char*>(&companion[0]), static_cast<unsigned>(companion.size()));
    EXPECT_EQ(companion, plain);

    // The companion is read from now on, even when the plain file has gone or changed.
    WriteBytes("image.png", "changed");
    ASSERT_TRUE(File::LoadEncryptedFile(u"image.png", &data, &size));
    EXPECT_EQ(std::string(static_cast<char*>(data), static_cast<size_t>(size)), plain);
    delete[] static_cast<char*>(data);
    std::remove("image.png");
    ASSERT_TRUE(File::LoadEncryptedFile(u"image.png", &data, &size));
    EXPECT_EQ(std::string(static_cast<char*>(data), static_cast<size_t>(size)), plain);
    delete[] static_cast<char*>(data);

    EXPECT_FALSE(File::LoadEncryptedFile(u"nothing.png", &data, &size));
    // The pointer still held the address freed above, so null here shows that a failed load clears
    // it.
    EXPECT_EQ(data, nullptr);
}

// A picture read whole has its size checked first: one larger than the bound is not read (the
// file here is sparse, so only its size is there).
TEST_F(FileFixture, AFileBeyondTheByteBoundIsNotReadWhole) {
    WriteBytes("huge.j2k", "");
    // One byte more than the bound is the smallest size that must be refused.
    std::filesystem::resize_file("huge.j2k", static_cast<uintmax_t>(FileLimits::kMaxFileBytes) + 1);
    void* data = nullptr;
    int size = 0;
    EXPECT_FALSE(File::LoadEncryptedFile(u"huge.j2k", &data, &size));
    EXPECT_EQ(data, nullptr);
    // The refusal has to come before the companion is made, since later loads would prefer that
    // companion to the plain file.
    EXPECT_FALSE(PathExists("huge.j2ke"));
    bool logged = false;
    for (const std::string& line : LogLines())
        logged = logged || line.find("huge.j2k has 67108865 bytes, more than the 67108864 a file may have") != std::string::npos;
    EXPECT_TRUE(logged);
}

// The companion only spares later work, so failing to write it must not fail the load. The folder
// in its way is left alone and no temporary file stays in the working folder.
TEST_F(FileFixture, CompanionThatCannotBeWrittenStillReturnsTheData) {
    WriteBytes("a.bin", "abc");
    std::filesystem::create_directory("a.bine"); // a folder where the companion would go
    void* data = nullptr;
    int size = 0;
    ASSERT_TRUE(File::LoadEncryptedFile(u"a.bin", &data, &size));
    EXPECT_EQ(std::string(static_cast<char*>(data), static_cast<size_t>(size)), "abc");
    delete[] static_cast<char*>(data);
    EXPECT_TRUE(std::filesystem::is_directory("a.bine"));
    EXPECT_EQ(TempFilesIn("."), 0);
}

TEST_F(FileFixture, CompanionOfAReadOnlyFolderIsKeptInThePerUserFolder) {
    std::filesystem::create_directory("movies");
    WriteBytes("movies/a.bin", "abc");
    std::filesystem::create_directory("movies/a.bine"); // beside it nothing can be written
    // The subfolder is repeated below the per-user folder. Nothing in the test creates it there,
    // so the load has to.
    const std::string user = UserFolder() + "movies/a.bine";
    void* data = nullptr;
    int size = 0;
    ASSERT_TRUE(File::LoadEncryptedFile(u"movies/a.bin", &data, &size));
    delete[] static_cast<char*>(data);
    std::string companion = ReadBytes(user);
    File::DecryptData(reinterpret_cast<unsigned char*>(&companion[0]), static_cast<unsigned>(companion.size()));
    EXPECT_EQ(companion, "abc");
    // Read from there while the plain file is not newer.
    std::remove("movies/a.bin");
    // With the plain file gone and only a folder beside it, the data can come from nowhere but the
    // per-user companion.
    ASSERT_TRUE(File::LoadEncryptedFile(u"movies/a.bin", &data, &size));
    EXPECT_EQ(std::string(static_cast<char*>(data), static_cast<size_t>(size)), "abc");
    delete[] static_cast<char*>(data);
}

// Neither folder holds the subfolders named here, so SaveData, OpenA and ResolveWritePath must
// each create theirs below the per-user folder.
TEST_F(FileFixture, UnwritableProgramFolderTakesFilesInSubfoldersToThePerUserFolder) {
    EnterUnwritableFolder();
    const std::string user = UserFolder();
    ASSERT_TRUE(File(u"players/a.plr").SaveData("p", 1));
    EXPECT_EQ(ReadBytes(user + "players/a.plr"), "p");
    File log(u"logs/append.txt");
    ASSERT_TRUE(log.OpenA());
    EXPECT_EQ(log.GetFileName(), user + "logs/append.txt");
    log.Close();
    // ResolveWritePath hands back a path whose folder already exists, so the caller can open the
    // file itself.
    EXPECT_EQ(File::ResolveWritePath(u"marks/crash.txt"), user + "marks/crash.txt");
    EXPECT_TRUE(std::filesystem::is_directory(user + "marks"));
}

// On Linux a plain fopen of a folder for reading can succeed and only the reads fail, so a
// successful open alone does not prove that the name is a file.
TEST_F(FileFixture, FoldersAreNotFiles) {
    std::filesystem::create_directory("folder.bin");
    void* data = nullptr;
    int size = 0;
    EXPECT_FALSE(File::LoadEncryptedFile(u"folder.bin", &data, &size));
    char* bytes = nullptr;
    EXPECT_FALSE(File(u"folder.bin").LoadData(&bytes, size));
    EXPECT_FALSE(File::Exists(u"folder.bin"));
    File f(u"folder.bin");
    EXPECT_FALSE(f.OpenR());
    EXPECT_EQ(f.GetState(), File::kOpenFailed);
}

// Only a file counts as a per-user copy. If the mere existence of the name were enough, the open
// would aim at the folder and fail.
TEST_F(FileFixture, AFolderInThePerUserFolderDoesNotHideTheProgramFoldersFile) {
    std::filesystem::create_directory(File::GetAppDataFolderAsString() + "notes.txt");
    File f(u"notes.txt");
    ASSERT_TRUE(f.OpenW());
    EXPECT_EQ(f.GetFileName(), "notes.txt");
    EXPECT_FALSE(f.IsStandardUser());
    f.Write(u"kept");
    f.Close();
    EXPECT_EQ(ReadBytes("notes.txt"), "kept");
}

TEST_F(FileFixture, AppNameAndPerUserFolder) {
    // The application name ends at the first dot, so this gives "petgame" and not "petgame.v2".
    // ResetForTest leaves the name in force, as the next check shows.
    PlatformPaths::SetProgramFileNameForTest("petgame.v2.bin");
    PlatformPaths::ResetForTest();
    EXPECT_EQ(File::GetAppName(), u"petgame");
    // XDG_DATA_HOME must be set when the tests run, because a std::string cannot be built from the
    // null that getenv gives for an unset variable.
    std::string expected = std::string(std::getenv("XDG_DATA_HOME")) + "/Orvex/petgame/";
    EXPECT_EQ(File::GetAppDataFolderAsString(), expected);
    EXPECT_EQ(File::GetAppDataFolder(), TextConvert::FromUtf8(expected));
    EXPECT_EQ(File::CreateStandardUserPath(), expected);
    EXPECT_TRUE(std::filesystem::is_directory(expected));
    PlatformPaths::SetProgramFileNameForTest("");
    EXPECT_TRUE(File::CreateFolder(u"made"));
    // False also covers a folder that already exists, so it does not mean that the folder is
    // absent.
    EXPECT_FALSE(File::CreateFolder(u"made"));
}

// After a flush the file must go on in append mode. Reopened for plain writing it would be
// emptied, and "one" would be lost when "two" is written.
TEST_F(FileFixture, LogFlushReopensForAppending) {
    File f(u"log.txt");
    ASSERT_TRUE(f.OpenW());
    f.Write(u"one\n");
    f.Flush();
    EXPECT_EQ(ReadBytes("log.txt"), "one\n");
    EXPECT_EQ(f.GetState(), File::kOpen);
    f.Write(u"two\n");
    f.Close();
    EXPECT_EQ(ReadBytes("log.txt"), "one\ntwo\n");
}

} // namespace
