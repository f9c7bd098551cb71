/*
 * Works out the program's own folder and name from /proc/self/exe and the current user's data
 * folder from the environment or the account database. The per-user folder is built from the data
 * home and the program name, made on first use and then remembered in one shared state. That state
 * also holds the test overrides, and its mutex guards them all. The other per-user calls start
 * from UserDataFolder.
 */
#include "platform/PlatformPaths.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// userFolderDone is separate from userFolder because an empty folder is also a final answer: no
// home was found, and the search is not repeated.
struct PathState {
    std::mutex mutex;
    std::string programFolderOverride;
    std::string programNameOverride;
    bool userFolderDone = false;
    std::string userFolder;
};

PathState& State() {
    static PathState* state = new PathState; // never destroyed: used until the very end of the run
    return *state;
}

std::string ExecutablePath() {
    char buffer[PATH_MAX + 1];
    ssize_t n = readlink("/proc/self/exe", buffer, PATH_MAX);
    if (n <= 0) return std::string();
    // readlink adds no terminating zero, so the string is built from the returned length.
    return std::string(buffer, static_cast<size_t>(n));
}

// Takes an absolute $HOME first, then the account's entry in the password database. A relative
// value is passed over, as it would change meaning with the current folder.
std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return home;
    struct passwd* pw = getpwuid(getuid());
    if (pw && pw->pw_dir && *pw->pw_dir == '/') return pw->pw_dir;
    return std::string();
}

// Makes one level only, so callers must go from the outermost folder inwards. The process umask
// narrows the mode.
void MakeFolder(const std::string& path) {
    // Failures are fine here (the folder may exist already); a missing folder shows up later
    // as a file that cannot be opened.
    mkdir(path.c_str(), 0777);
}

} // namespace

std::string PlatformPaths::ProgramFolder() {
    {
        std::lock_guard<std::mutex> lock(State().mutex);
        if (!State().programFolderOverride.empty()) {
            std::string folder = State().programFolderOverride;
            if (folder.back() != '/') folder.push_back('/');
            return folder;
        }
    }
    std::string exe = ExecutablePath();
    size_t slash = exe.rfind('/');
    // No path could be read, so the current folder stands in.
    if (slash == std::string::npos) return "./";
    // The slash is kept: "/opt/game/run" gives "/opt/game/".
    return exe.substr(0, slash + 1);
}

std::string PlatformPaths::ProgramFileName() {
    {
        std::lock_guard<std::mutex> lock(State().mutex);
        if (!State().programNameOverride.empty()) return State().programNameOverride;
    }
    std::string exe = ExecutablePath();
    size_t slash = exe.rfind('/');
    return slash == std::string::npos ? exe : exe.substr(slash + 1);
}

// Cuts at the first dot, not the last: "menu.x86.bin" gives "menu". A name that starts with a dot
// gives an empty string, which UserDataFolder replaces.
std::string PlatformPaths::ProgramName() {
    std::string name = ProgramFileName();
    size_t dot = name.find('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

std::string PlatformPaths::DataHomeFolder() {
    std::string base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') { // relative values are to be ignored
        base = xdg;
    } else {
        std::string home = HomeFolder();
        if (!home.empty()) base = home + "/.local/share";
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return base;
}

// The lock is released while the folder is worked out, because ProgramName takes the same
// non-recursive mutex and would deadlock. Two threads may therefore both do the work, which is
// harmless as making a folder twice changes nothing.
std::string PlatformPaths::UserDataFolder() {
    PathState& state = State();
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        if (state.userFolderDone) return state.userFolder;
    }
    const std::string base = DataHomeFolder();
    std::string folder;
    if (!base.empty()) {
        // The whole chain: ~/.local/share of a new account, or an $XDG_DATA_HOME not made yet.
        for (size_t slash = base.find('/', 1); slash != std::string::npos; slash = base.find('/', slash + 1))
            MakeFolder(base.substr(0, slash));
        MakeFolder(base);
        std::string orvex = base + "/Orvex";
        MakeFolder(orvex);
        std::string name = ProgramName();
        if (name.empty()) name = "program";
        folder = orvex + "/" + name;
        MakeFolder(folder);
        folder.push_back('/');
    }
    std::lock_guard<std::mutex> lock(state.mutex);
    // The first thread to get here decides the result, and later ones return the stored value, so
    // callers agree on one folder.
    if (!state.userFolderDone) {
        state.userFolder = folder;
        state.userFolderDone = true;
    }
    return state.userFolder;
}

// Walks the path one folder at a time and makes each below the per-user folder. "cfg/a/menu.cfge"
// makes "cfg/" and "cfg/a/"; a bare file name makes nothing. Folders made before a failing part
// stay.
bool PlatformPaths::CreateUserFoldersFor(const std::string& relativePath) {
    std::string folder = UserDataFolder();
    if (folder.empty() || relativePath.empty() || relativePath[0] == '/') return false;
    size_t start = 0;
    for (;;) {
        const size_t slash = relativePath.find('/', start);
        if (slash == std::string::npos) return true; // the last part is the file itself
        const std::string part = relativePath.substr(start, slash - start);
        start = slash + 1;
        // Doubled slashes and "." name no new folder.
        if (part.empty() || part == ".") continue;
        if (part == "..") return false;
        folder += part;
        folder.push_back('/');
        if (mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) return false;
    }
}

int PlatformPaths::UserFolderError() {
    std::string folder = UserDataFolder();
    struct stat st;
    if (folder.empty() || (stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode))) return 0;
    // Starts after the root slash. The folder ends in "/", so the last round tries the full path
    // itself.
    for (size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1)) {
        // errno is read straight after mkdir, before another call can change it.
        if (mkdir(folder.substr(0, slash).c_str(), 0777) != 0 && errno != EEXIST) return errno;
    }
    return 0;
}

// A per-user folder already computed is not affected; ResetForTest must follow an override of the
// name for it to count there.
void PlatformPaths::SetProgramFolderForTest(const std::string& folder) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().programFolderOverride = folder;
}

void PlatformPaths::SetProgramFileNameForTest(const std::string& name) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().programNameOverride = name;
}

void PlatformPaths::ResetForTest() {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().userFolderDone = false;
    State().userFolder.clear();
}
