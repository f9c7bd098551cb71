#pragma once
// Programs of the build run as child processes by the benchmarks of whole programs: in a
// folder of their own with per-user folders there, on SDL's dummy drivers, with none of the
// caller's SDL_, XDG_ or ORVEX_ settings.
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace orvex_bench {

// A temporary folder of a run: "<folder>/xdg-data" and "<folder>/xdg-run" are its per-user
// folders. Removed with everything in it when the object goes.
class RunFolder {
public:
    explicit RunFolder(const char* tag);
    ~RunFolder();
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;
    const std::string& Path() const { return _path; }

private:
    std::string _path;
};

// The caller's environment without SDL_*, XDG_* and ORVEX_* variables, with the dummy
// drivers, the per-user folders of the run folder and the extra "NAME=value" entries.
std::vector<std::string> ProgramEnvironment(const std::string& runFolder, const std::vector<std::string>& extra = {});

// Starts the program in the working folder cwd; its standard output goes to outFd (when not
// -1), its standard error is dropped. The process id, or -1 when it could not be started.
pid_t SpawnProgram(const std::string& exe, const std::string& cwd, const std::vector<std::string>& env, int outFd = -1);

// The exit status once the program ended (waitpid's), or -1 while it is still running.
int ExitStatusIfEnded(pid_t pid);

// Asks the program to end (SIGTERM, which SDL turns into a quit) and waits up to the seconds
// for it, then kills it. True when it ended by itself with 0.
bool EndProgram(pid_t pid, int seconds = 30);

// The files of the game's program folder (its data set) copied into the folder: without the
// program and what a run of the game left there (logs, players, scrambled companions).
bool CopyDataSet(const std::string& programFolder, const std::string& programName, const std::string& to);

// The game's program folder copied to "<runFolder>/program": the data set (CopyDataSet) and
// the program as a hard link (it is only read). The path of the copy's program; empty on
// failure.
std::string CopyGameFolder(const std::string& programFolder, const std::string& programName,
                           const std::string& runFolder);

// Bytes of the files under the folder but the named program and scrambled companions.
uint64_t DataSetBytes(const std::string& folder, const std::string& programName);

// The process's peak resident memory (VmHWM of /proc/<pid>/status) in bytes; 0 when unknown.
uint64_t PeakResidentBytes(pid_t pid);

// Sets key=value in a section of a settings file, in place of the key's line or as a new line
// at the section's end (a new section at the file's end). False when the file cannot be read
// or written. The scrambled companion goes, so the game reads the new text.
bool SetSetting(const std::string& file, const std::string& section, const std::string& key,
                const std::string& value);

std::string ReadText(const std::string& file);
bool WriteText(const std::string& file, const std::string& text);

} // namespace orvex_bench
