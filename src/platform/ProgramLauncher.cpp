/*
 * Starts child processes with posix_spawn and opens web addresses. Start and the default web-page
 * path both end in Spawn, which hands each child to a detached thread that waits for it.
 * OpenWebPage checks the address first and then calls the hook if one is set. The hook is shared
 * by all threads and guarded by a mutex.
 */
#include "platform/ProgramLauncher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <thread>
#include <utility>

extern char** environ;

namespace {

struct HookState {
    std::mutex mutex;
    ProgramLauncher::WebPageHook hook;
};

HookState& State() {
    static HookState* state = new HookState;
    return *state;
}

// Starts the file (found on PATH when `search`) and reaps it in the background.
bool Spawn(const std::string& file, const std::vector<std::string>& arguments, const std::string& folder,
           bool search) {
    std::vector<std::string> args;
    // argv points into these strings, so the pointers are taken only once the list is complete.
    args.reserve(arguments.size() + 1);
    args.push_back(file);
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    // The folder change takes place in the child; this process keeps its own current folder.
    if (!folder.empty() && posix_spawn_file_actions_addchdir_np(&actions, folder.c_str()) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return false;
    }
    pid_t pid = 0;
    // These calls return the error number directly rather than through errno.
    const int error = search ? posix_spawnp(&pid, file.c_str(), &actions, nullptr, argv.data(), environ)
                             : posix_spawn(&pid, file.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return false;
    // Without a wait the ended child would stay as a zombie. Its exit status is dropped, so true
    // means started, not succeeded.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

bool DefaultOpen(const std::string& url) { return Spawn("xdg-open", {url}, "", true); }

// The prefix must be given in lower case, since only the text is folded.
bool StartsWithNoCase(const std::string& text, const char* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i) {
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

} // namespace

bool ProgramLauncher::Start(const std::string& program, const std::vector<std::string>& arguments,
                            const std::string& folder) {
    if (program.empty()) return false;
    return Spawn(program, arguments, folder, false);
}

bool ProgramLauncher::IsWebAddress(const std::string& url) {
    if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) return false;
    // Bytes from 0x80 up fail too, whether char is signed (negative) or unsigned (above 0x7F).
    return std::all_of(url.begin(), url.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

bool ProgramLauncher::OpenWebPage(const std::string& url) {
    if (!IsWebAddress(url)) return false;
    WebPageHook hook;
    {
        std::lock_guard<std::mutex> lock(State().mutex);
        // The hook is copied and then called without the lock, so it may itself call
        // SetWebPageHook.
        hook = State().hook;
    }
    return hook ? hook(url) : DefaultOpen(url);
}

ProgramLauncher::WebPageHook ProgramLauncher::SetWebPageHook(WebPageHook hook) {
    std::lock_guard<std::mutex> lock(State().mutex);
    WebPageHook previous = std::move(State().hook);
    State().hook = std::move(hook);
    return previous;
}
