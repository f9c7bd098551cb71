/*
 * Runs the game as a child process in a temporary folder and reads back what it did. A caller
 * makes a RunFolder, copies the game into it, may change settings there, spawns the program, polls
 * it with ExitStatusIfEnded and stops it with EndProgram. The peak memory has to be read before
 * EndProgram, since the kernel's figures go with the process. Once an exit status has been
 * collected, the pid must not be used again. Failures come back as false, -1, 0 or empty text.
 */
#include "ProgramRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace orvex_bench {

namespace fs = std::filesystem;

namespace {

// A scrambled companion: the name of a file beside it with "e" appended.
bool IsCompanion(const fs::path& file)
{
    const std::string name = file.filename().string();
    // Both conditions count: "scene.jp2e" is a companion only if "scene.jp2" lies beside it. The
    // size test keeps a file named just "e" from being checked against its own folder, which
    // exists.
    return name.size() > 1 && name.back() == 'e' && fs::exists(file.parent_path() / name.substr(0, name.size() - 1));
}

// What a run of the game leaves in its program folder.
bool LeftByARun(const fs::path& relative)
{
    const std::string name = relative.filename().string();
    // The first part of the path covers everything below players as well as the folder itself.
    const std::string first = relative.begin()->string();
    return name == "debug.txt" || name == "crash.txt" || name == "LastCrash.txt" || name == "existcheck" ||
           name == "wip_diagnostics.txt" || name == "final_diagnostics.txt" || first == "players.cfg" ||
           first == "players";
}

} // namespace

RunFolder::RunFolder(const char* tag)
{
    std::string pattern = std::string("/tmp/orvex-bench-") + tag + "-XXXXXX";
    // On failure _path stays empty; the destructor then removes nothing and CopyGameFolder refuses
    // to copy.
    if (const char* dir = mkdtemp(pattern.data()))
        _path = dir;
    std::error_code ec;
    if (!_path.empty()) {
        fs::create_directories(_path + "/xdg-data", ec);
        fs::create_directories(_path + "/xdg-run", ec);
    }
}

RunFolder::~RunFolder()
{
    std::error_code ec;
    if (!_path.empty())
        fs::remove_all(_path, ec);
}

std::vector<std::string> ProgramEnvironment(const std::string& runFolder, const std::vector<std::string>& extra)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string kv = *e;
        // Variables of these families are dropped so that the settings of the calling shell do not
        // reach the game. The entries in extra are added last, without a check for duplicates.
        if (kv.rfind("SDL_", 0) == 0 || kv.rfind("XDG_", 0) == 0 || kv.rfind("ORVEX_", 0) == 0)
            continue;
        env.push_back(kv);
    }
    env.push_back("SDL_VIDEODRIVER=dummy");
    env.push_back("SDL_AUDIODRIVER=dummy");
    env.push_back("XDG_DATA_HOME=" + runFolder + "/xdg-data");
    env.push_back("XDG_RUNTIME_DIR=" + runFolder + "/xdg-run");
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

pid_t SpawnProgram(const std::string& exe, const std::string& cwd, const std::vector<std::string>& env, int outFd)
{
    // posix_spawn wants writable pointers, so the strings are copied. The copies must not be added
    // to once their addresses are in envp, and the list has to end with a null pointer.
    std::vector<std::string> entries = env;
    std::vector<char*> envp;
    for (std::string& s : entries)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (outFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // Changes the folder in the child only, before the program is started, so a relative exe would
    // be looked up from cwd.
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    std::string program = exe;
    char* argv[] = {program.data(), nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

int ExitStatusIfEnded(pid_t pid)
{
    int status = 0;
    // Collects the child without blocking. The result is the raw wait status, not the exit code:
    // exit code 1 comes back as 256. -1 means still running, or no such child, as on a second call
    // after the end.
    return waitpid(pid, &status, WNOHANG) == pid ? status : -1;
}

bool EndProgram(pid_t pid, int seconds)
{
    // kill would take 0 or a negative number as a whole group of processes.
    if (pid <= 0)
        return false;
    kill(pid, SIGTERM);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = -1;
    while ((status = ExitStatusIfEnded(pid)) == -1 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (status == -1) {
        kill(pid, SIGKILL);
        // A blocking wait after SIGKILL, so that no zombie is left.
        waitpid(pid, nullptr, 0);
        return false;
    }
    // Death by the signal itself also gives false; the program has to catch SIGTERM and exit with
    // 0.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool CopyDataSet(const std::string& programFolder, const std::string& programName, const std::string& folder)
{
    const fs::path to(folder);
    std::error_code ec;
    fs::create_directories(to, ec);
    for (auto it = fs::recursive_directory_iterator(programFolder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const fs::path relative = fs::relative(it->path(), programFolder);
        // The program's name is compared with the whole relative path, so only the one at the top
        // is left out.
        if (relative == programName || LeftByARun(relative) || (it->is_regular_file() && IsCompanion(it->path()))) {
            if (it->is_directory())
                it.disable_recursion_pending();
            continue;
        }
        if (it->is_directory())
            fs::create_directories(to / relative, ec);
        else
            fs::copy_file(it->path(), to / relative, fs::copy_options::overwrite_existing, ec);
        if (ec)
            return false;
    }
    return !ec;
}

std::string CopyGameFolder(const std::string& programFolder, const std::string& programName,
                           const std::string& runFolder)
{
    // Never a relative folder: a run writes nowhere but into its temporary folder.
    if (runFolder.empty())
        return "";
    const fs::path to = fs::path(runFolder) / "program";
    std::error_code ec;
    if (!CopyDataSet(programFolder, programName, to.string()))
        return "";
    // A hard link saves copying the program but works only within one file system; otherwise the
    // copy is made, and ec then holds its outcome.
    fs::create_hard_link(fs::path(programFolder) / programName, to / programName, ec);
    if (ec)
        fs::copy_file(fs::path(programFolder) / programName, to / programName, ec);
    return ec ? "" : (to / programName).string();
}

uint64_t DataSetBytes(const std::string& folder, const std::string& programName)
{
    uint64_t bytes = 0;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file() || IsCompanion(it->path()) || fs::relative(it->path(), folder) == programName)
            continue;
        bytes += it->file_size();
    }
    return bytes;
}

uint64_t PeakResidentBytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        // The kernel gives the value in kB: "VmHWM: 51200 kB" becomes 51200 * 1024 = 52428800
        // bytes.
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtoull(line.c_str() + 6, nullptr, 10) * 1024u;
    }
    return 0;
}

std::string ReadText(const std::string& file)
{
    // A missing file reads as empty text, which lets a caller poll for a log that does not exist
    // yet.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WriteText(const std::string& file, const std::string& text)
{
    // A new file in place of the old: the copy may share nothing with the original.
    std::error_code ec;
    fs::remove(file, ec);
    std::ofstream out(file, std::ios::binary);
    out << text;
    // Flushed here so that a failed write shows in the result.
    return static_cast<bool>(out.flush());
}

bool SetSetting(const std::string& file, const std::string& section, const std::string& key, const std::string& value)
{
    // Replaces the first "key=" line in the section. Without one, the setting goes to the end of
    // that section; without the section, both are added at the end of the file. Line ends become
    // plain newlines.
    if (!fs::exists(file))
        return false;
    std::istringstream in(ReadText(file));
    std::string out, line, current;
    bool done = false;
    // Runs at each header and once after the last line; done keeps the setting from being written
    // twice.
    auto closeSection = [&] {
        if (!done && current == section) {
            out += key + "=" + value + "\n";
            done = true;
        }
    };
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line[0] == '[') {
            closeSection();
            // In "[game]" the bracket is at 5, so 4 characters are taken; without a bracket, the
            // rest of the line is the name.
            current = line.substr(1, line.find(']') == std::string::npos ? std::string::npos : line.find(']') - 1);
        } else if (!done && current == section && line.rfind(key + "=", 0) == 0) {
            out += key + "=" + value + "\n";
            done = true;
            continue;
        }
        out += line + "\n";
    }
    closeSection();
    if (!done)
        out += "[" + section + "]\n" + key + "=" + value + "\n";
    std::error_code ec;
    // The scrambled companion still holds the old settings, so it goes before the new text is
    // written.
    fs::remove(file + "e", ec);
    return WriteText(file, out);
}

} // namespace orvex_bench
