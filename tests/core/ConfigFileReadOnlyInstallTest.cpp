// An installed game: the program folder (with its "cfg/" subfolder) is read-only for the player,
// scrambled copies are on and only plain files were shipped. The companions and the write-back
// go to the per-user folder, in a "cfg/" subfolder made there on demand.
//
// Root can write anywhere whatever the permission bits say, so when the suite runs as root the
// checks run in a child process that has given up root for the user "nobody".
#include "core/ConfigTestHelpers.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

using namespace orvex_test;

namespace {

namespace fs = std::filesystem;

class ReadOnlyInstall : public ConfigTest {
protected:
    // The program folder: cfg/menu.cfg shipped plain, nothing writable but the per-user folder.
    void SetUp() override {
        ConfigTest::SetUp();
        Put("cfg/menu.cfg", "[menu]\r\nx=1\r\n");
        fs::create_directories("xdg-data");
        setenv("XDG_DATA_HOME", (fs::current_path() / "xdg-data").c_str(), 1);
        PlatformPaths::ResetForTest();
    }

    // Runs the checks as a user who may read the program folder but not write it.
    void AsPlayer(const std::function<void()>& checks) {
        fs::permissions(".", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
        fs::permissions("cfg", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec);
        if (geteuid() != 0) {
            fs::permissions("cfg", fs::perms::owner_write, fs::perm_options::remove);
            fs::permissions(".", fs::perms::owner_write, fs::perm_options::remove);
            checks();
            fs::permissions(".", fs::perms::owner_write, fs::perm_options::add);
            fs::permissions("cfg", fs::perms::owner_write, fs::perm_options::add);
            return;
        }
        const passwd* nobody = getpwnam("nobody");
        if (!nobody) GTEST_SKIP() << "running as root and there is no user \"nobody\" to run the checks as";
        // The player owns the per-user folder only; the program folder stays root's.
        std::error_code ec;
        fs::create_directories("xdg-data", ec);
        ASSERT_EQ(chown("xdg-data", nobody->pw_uid, nobody->pw_gid), 0);
        std::fflush(nullptr);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // In the child: drop root for good, then run the checks; the exit code reports them.
            if (setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0) _exit(3);
            if (access("cfg", W_OK) == 0) _exit(4);
            checks();
            std::fflush(nullptr);
            _exit(::testing::Test::HasFailure() ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the checks failed in the child run as \"nobody\" (see above)";
    }
};

TEST_F(ReadOnlyInstall, ASubfolderFileWritesItsCompanionAndChangesPerUser) {
    AsPlayer([] {
        const std::string user = PlatformPaths::UserDataFolder();
        ASSERT_FALSE(user.empty());
        {
            TestConfig cfg(u"cfg/menu.cfg");
            EXPECT_EQ(cfg.Find(u"menu", u"x").Text(), u"1");
            EXPECT_EQ(cfg.NumErrors(), 0);
            cfg.Write(u"menu", u"y", 2);
        }
        EXPECT_TRUE(PathExists(user + "cfg/menu.cfge"));
        EXPECT_FALSE(PathExists("cfg/menu.cfge"));
        TestConfig again(u"cfg/menu.cfg");
        EXPECT_TRUE(again.InUser());
        EXPECT_EQ(again.Find(u"menu", u"x").Text(), u"1");
        EXPECT_EQ(again.Find(u"menu", u"y").Text(), u"2"); // the write-back was kept
    });
}

TEST_F(ReadOnlyInstall, NoWhereToWriteTheCompanionReadsThePlainFile) {
    AsPlayer([] {
        const std::string user = PlatformPaths::UserDataFolder();
        ASSERT_FALSE(user.empty());
        Debug opensTheLog; // in the per-user folder, while it still takes files
        ASSERT_EQ(chmod(user.c_str(), 0555), 0); // the per-user folder takes no new files either
        TestConfig probe(u"cfg/menu.cfg");
        EXPECT_FALSE(probe.Encrypt(u"cfg/menu.cfg", u"cfg/menu.cfge"));
        TestConfig cfg(u"cfg/menu.cfg");
        EXPECT_EQ(cfg.Find(u"menu", u"x").Text(), u"1");
        EXPECT_EQ(cfg.NumErrors(), 0);
        bool logged = false;
        for (const auto& line : LogLines(user + "debug.txt"))
            logged = logged || line.find("Scrambled copy of cfg/menu.cfg cannot be written; reading the plain file") !=
                                   std::string::npos;
        EXPECT_TRUE(logged);
        chmod(user.c_str(), 0755);
    });
}

} // namespace
