/*
 * Exercises a marker that is both a file with a short text and a lock held on that file, which is
 * how a live holder is told from one that has gone. Take reports what it found; Remove gives up
 * the hold and deletes the file, while Release leaves the file behind. The tests read the file
 * directly and probe the lock through a descriptor of their own. Names are relative, so the tests
 * need a working directory without leftovers.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/file.h>
#include <unistd.h>

#include "platform/HeldMarker.h"

namespace {

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Whether some other descriptor holds the file's lock (each open file has its own lock).
bool SomeoneHolds(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // LOCK_NB makes a held lock fail at once where it would otherwise wait. If the lock is free
    // the probe takes it for a moment, and close gives it back.
    const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
    close(fd);
    return held;
}

TEST(HeldMarkerTest, TakesAFreeMarkerAndHoldsItUntilRemoved) {
    HeldMarker first;
    EXPECT_EQ(first.Take("marker.txt", "1", 1), HeldMarker::Found::Nothing);
    EXPECT_TRUE(first.IsTaken());
    EXPECT_EQ(first.Path(), "marker.txt");
    EXPECT_EQ(Read("marker.txt"), "1");
    EXPECT_TRUE(SomeoneHolds("marker.txt"));

    HeldMarker second; // as another process would find it
    EXPECT_EQ(second.Take("marker.txt", "2", 1), HeldMarker::Found::Held);
    EXPECT_FALSE(second.IsTaken());
    // A refused Take must leave the holder's text alone.
    EXPECT_EQ(Read("marker.txt"), "1");

    first.Remove();
    EXPECT_FALSE(first.IsTaken());
    EXPECT_FALSE(std::filesystem::exists("marker.txt"));
    // An object that was refused can try again once the marker is free.
    EXPECT_EQ(second.Take("marker.txt", "2", 1), HeldMarker::Found::Nothing);
}

TEST(HeldMarkerTest, AMarkerLetGoOfIsFoundLeftAndReplaced) {
    {
        HeldMarker gone;
        ASSERT_EQ(gone.Take("marker.txt", "1", 1), HeldMarker::Found::Nothing);
        gone.Release(); // as a process that died
    }
    EXPECT_EQ(Read("marker.txt"), "1");
    EXPECT_FALSE(SomeoneHolds("marker.txt"));
    std::ofstream("plain.txt") << "old"; // a marker nobody ever held
    HeldMarker next, other;
    // Left differs from Nothing only in what was there before: the marker is taken and rewritten
    // all the same.
    EXPECT_EQ(next.Take("marker.txt", "2", 1), HeldMarker::Found::Left);
    EXPECT_EQ(Read("marker.txt"), "2");
    EXPECT_TRUE(SomeoneHolds("marker.txt"));
    EXPECT_EQ(other.Take("plain.txt", "1", 1), HeldMarker::Found::Left);
    EXPECT_EQ(Read("plain.txt"), "1");
}

TEST(HeldMarkerTest, ProgramsStartedLaterDoNotInheritTheHold) {
    HeldMarker marker;
    ASSERT_EQ(marker.Take("marker.txt", "1", 1), HeldMarker::Found::Nothing);
    int held = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        // With the error_code overload an unreadable link gives an empty path, which is skipped
        // like any other name.
        if (std::filesystem::read_symlink(entry.path(), error).filename() != "marker.txt") continue;
        const int fd = std::stoi(entry.path().filename().string());
        EXPECT_NE(fcntl(fd, F_GETFD) & FD_CLOEXEC, 0) << "descriptor " << fd;
        ++held;
    }
    EXPECT_EQ(held, 1);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(".")) files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1) << "no temporary file is left";
}

TEST(HeldMarkerTest, AnUnwritableOrOddPlaceFails) {
    HeldMarker marker;
    EXPECT_EQ(marker.Take("no/such/folder/marker.txt", "1", 1), HeldMarker::Found::Failed);
    // A folder already has the marker's name, so the place exists but cannot be written as a file.
    std::filesystem::create_directory("folder.txt");
    EXPECT_EQ(marker.Take("folder.txt", "1", 1), HeldMarker::Found::Failed);
    EXPECT_FALSE(marker.IsTaken());
}

} // namespace
