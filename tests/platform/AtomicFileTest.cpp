/*
 * Checks that a file is replaced whole or not at all: the new bytes go to a temporary file beside
 * the target, and only the commit renames it over the old one. A writer goes through Begin, Write
 * and Commit in that order, while WriteWhole takes all the bytes in one call. The tests use
 * relative names and count temporaries in the current folder, which must hold none at the start. A
 * hook before the rename makes a commit fail, and forked children play writers that die midway.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/AtomicFile.h"

namespace {

// A missing file reads as an empty string, so an expected "" does not prove that the file exists.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The stream is a temporary that closes at the end of the statement, so the bytes can be read back
// at once.
void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Looks only at the folder itself and counts the temporaries of every target, not of one file.
int TempFiles(const std::string& folder) {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().find(".tmp-") != std::string::npos) ++n;
    return n;
}

// Waits until a writer in another process has made its temporary file.
bool WaitForTempFiles(int n) {
    // Gives up after 2,000 waits of 5 ms, about ten seconds, so a child that failed cannot hang
    // the test.
    for (int i = 0; i < 2000; ++i) {
        if (TempFiles(".") >= n) return true;
        usleep(5000);
    }
    return false;
}

class AtomicFileTest : public ::testing::Test {
protected:
    // The hook is shared by all writers, so it is cleared here, where a failed assertion cannot
    // skip it.
    void TearDown() override { AtomicFile::SetBeforeRenameHookForTest(nullptr); }
};

TEST_F(AtomicFileTest, CreatesAndReplacesKeepingPermissions) {
    ASSERT_TRUE(AtomicFile::WriteWhole("f.txt", "first", 5));
    EXPECT_EQ(Read("f.txt"), "first");
    chmod("f.txt", 0640);
    ASSERT_TRUE(AtomicFile::WriteWhole("f.txt", "second!", 7));
    EXPECT_EQ(Read("f.txt"), "second!");
    struct stat st;
    ASSERT_EQ(stat("f.txt", &st), 0);
    // The mask drops the file type bits and keeps the permissions. The replacement is a new file,
    // so 0640 has to be carried over from the old one.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(TempFiles("."), 0);
    // A null pointer is accepted when the length is 0.
    ASSERT_TRUE(AtomicFile::WriteWhole("empty.txt", nullptr, 0));
    EXPECT_EQ(Read("empty.txt"), "");
}

TEST_F(AtomicFileTest, ANewFileFollowsTheCreationMask) {
    const mode_t old = umask(027);
    const bool written = AtomicFile::WriteWhole("masked.txt", "x", 1);
    // umask can only be read by setting it, so this one call restores the old mask and returns the
    // one in force. It comes before the assertions, so a failure cannot leave the mask changed.
    const mode_t during = umask(old);
    ASSERT_TRUE(written);
    EXPECT_EQ(during, 027u); // the mask was read, not left changed
    struct stat st;
    ASSERT_EQ(stat("masked.txt", &st), 0);
    // A new file asks for 0666, and 0666 without the bits of 027 is 0640.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(AtomicFileTest, FailureBeforeTheRenameLeavesTheOldFile) {
    Write("keep.txt", "old");
    std::string seen;
    AtomicFile::SetBeforeRenameHookForTest([&](const std::string& target) {
        seen = target;
        // Returning false stops the commit just before the rename, when the temporary file is
        // already written.
        return false;
    });
    AtomicFile file("keep.txt");
    ASSERT_TRUE(file.Begin());
    ASSERT_TRUE(file.Write("new contents", 12));
    EXPECT_EQ(Read("keep.txt"), "old");
    EXPECT_FALSE(file.Commit());
    EXPECT_EQ(seen, "keep.txt");
    EXPECT_EQ(Read("keep.txt"), "old");
    EXPECT_EQ(TempFiles("."), 0);
    EXPECT_FALSE(file.Commit()); // nothing open any more
}

TEST_F(AtomicFileTest, AbandonedWriteLeavesTheOldFile) {
    Write("keep.txt", "old");
    {
        // The inner block ends the writer without a commit; its destructor has to remove the
        // temporary file.
        AtomicFile file("keep.txt");
        ASSERT_TRUE(file.Begin());
        file.Write("half", 4);
    }
    EXPECT_EQ(Read("keep.txt"), "old");
    EXPECT_EQ(TempFiles("."), 0);
}

TEST_F(AtomicFileTest, MissingFolderOrBadTargetFailsCleanly) {
    AtomicFile missing("no/such/folder/f.txt");
    EXPECT_FALSE(missing.Begin());
    // After a failed Begin the later calls just return false, so a caller may check only the
    // result of Commit.
    EXPECT_FALSE(missing.Write("x", 1));
    EXPECT_FALSE(missing.Commit());
    EXPECT_FALSE(AtomicFile::WriteWhole("", "x", 1));
    EXPECT_FALSE(AtomicFile::WriteWhole("folder/", "x", 1));
    std::filesystem::create_directory("dir");
    EXPECT_FALSE(AtomicFile::WriteWhole("dir", "x", 1)); // a folder is not replaced by a file
    EXPECT_TRUE(std::filesystem::is_directory("dir"));
    EXPECT_EQ(TempFiles("."), 0);
}

// Writers killed before their rename leave their temporary files; the next write of the same
// file removes them, but never one that a live writer holds, nor those of another file.
TEST_F(AtomicFileTest, TheNextWriteRemovesTheTemporariesOfKilledWriters) {
    ASSERT_TRUE(AtomicFile::WriteWhole("f.txt", "old", 3));
    // Five writers at work at once (none removes another's file), then all killed.
    int release[2];
    // The children block on this pipe until the parent closes its ends.
    ASSERT_EQ(pipe(release), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < 5; ++i) {
        // Empties the output buffers before the fork, so the child does not inherit unwritten
        // text.
        std::fflush(nullptr);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child must give up its copy of the write end, or its read would never see the
            // end of the pipe.
            close(release[1]);
            AtomicFile writer("f.txt");
            if (!writer.Begin() || !writer.Write("torn", 4)) _exit(1);
            // _exit does not flush stdio buffers, so without this the torn bytes would not reach
            // the temporary file.
            std::fflush(writer.Stream());
            char byte;
            (void)!read(release[0], &byte, 1); // until the parent lets go
            _exit(0);                           // killed mid-write: no commit, no clean-up
        }
        children.push_back(child);
        // Waiting for i + 1 files after each fork shows that the new writer left those of the
        // earlier, still living ones alone.
        ASSERT_TRUE(WaitForTempFiles(i + 1));
    }
    close(release[0]);
    close(release[1]);
    // Waiting for the children makes sure that they are gone, and with them their hold on the
    // files, before anything is counted.
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    Write(".f.txt.tmp-Ab12Cd", "left by an older run");
    Write(".other.txt.tmp-Ab12Cd", "another file's");
    // Five from the children and the two just written by hand.
    ASSERT_EQ(TempFiles("."), 7);

    AtomicFile live("f.txt"); // a writer still at work
    ASSERT_TRUE(live.Begin());
    // Begin has cleared the six abandoned files of f.txt.
    ASSERT_EQ(TempFiles("."), 2); // its own and the other file's
    ASSERT_TRUE(AtomicFile::WriteWhole("f.txt", "new", 3));
    EXPECT_EQ(Read("f.txt"), "new");
    EXPECT_EQ(TempFiles("."), 2);
    ASSERT_TRUE(live.Write("newer", 5));
    // The writer that commits last wins, even though it began before the other one.
    ASSERT_TRUE(live.Commit());
    EXPECT_EQ(Read("f.txt"), "newer");
    EXPECT_EQ(TempFiles("."), 1);
    EXPECT_TRUE(std::filesystem::exists(".other.txt.tmp-Ab12Cd"));
}

TEST_F(AtomicFileTest, RenameNeverReplaces) {
    Write("a.txt", "A");
    Write("b.txt", "B");
    // An existing target makes the call fail with both files untouched.
    EXPECT_FALSE(AtomicFile::RenameNoReplace("a.txt", "b.txt"));
    EXPECT_EQ(Read("a.txt"), "A");
    EXPECT_EQ(Read("b.txt"), "B");
    EXPECT_TRUE(AtomicFile::RenameNoReplace("a.txt", "c.txt"));
    EXPECT_FALSE(std::filesystem::exists("a.txt"));
    EXPECT_EQ(Read("c.txt"), "A");
    EXPECT_FALSE(AtomicFile::RenameNoReplace("missing.txt", "d.txt"));
}

} // namespace
