// Every fuzz target runs in a working folder of its own, wherever it is started: the code under
// test writes its log, its crash marker and the files of each input into the working folder
// and the per-user folder, and none of that may land in the source tree. The folder is made in
// memory (/dev/shm) when the machine has it, so an input costs no disk round trip; it is
// removed when the run ends. Corpus folders and files named relative to the starting folder
// are made absolute first, and crash files go beside the fuzzer's program (the build folder)
// unless -artifact_prefix says otherwise. libFuzzer adds new inputs to the first corpus folder
// it is given: when that is a folder of the source tree (the committed corpus), a corpus
// folder in the build folder is put before it, so the committed one is read but not written
// (except by an explicit -merge). Nothing is logged during a run.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Debug.h"

namespace {

std::string g_workFolder;

void RemoveWorkFolder() {
    if (g_workFolder.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(g_workFolder, ec);
}

std::string MakeWorkFolder() {
    std::vector<std::string> bases;
    struct stat st;
    if (stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) && access("/dev/shm", W_OK) == 0) bases.push_back("/dev/shm");
    if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp == '/') bases.push_back(tmp);
    bases.push_back("/tmp");
    for (const std::string& base : bases) {
        std::string pattern = base + "/orvex-fuzz-XXXXXX";
        if (mkdtemp(pattern.data())) return pattern;
    }
    return std::string();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    const std::filesystem::path started = std::filesystem::current_path();
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::canonical("/proc/self/exe", ec);

    // Arguments, with paths made absolute (flags start with "-").
    static std::vector<std::string> args;
    static std::vector<char*> pointers;
    bool hasArtifactPrefix = false;
    for (int i = 0; i < *argc; ++i) {
        std::string arg = (*argv)[i];
        if (i > 0 && !arg.empty() && arg[0] != '-' && arg[0] != '/') arg = (started / arg).string();
        for (const char* flag : {"-dict=", "-artifact_prefix=", "-exact_artifact_path="}) {
            const size_t n = std::strlen(flag);
            if (arg.size() > n && arg.compare(0, n, flag) == 0 && arg[n] != '/') {
                // A prefix may end in "/" or be part of a file name: keep that ending.
                arg = flag + (started / arg.substr(n)).string() + (arg.back() == '/' ? "/" : "");
            }
        }
        if (arg.rfind("-artifact_prefix=", 0) == 0 || arg.rfind("-exact_artifact_path=", 0) == 0) hasArtifactPrefix = true;
        args.push_back(arg);
    }
    if (!hasArtifactPrefix && !program.empty()) args.push_back("-artifact_prefix=" + program.parent_path().string() + "/");
    bool merging = false;
    size_t firstInput = 0;
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i].rfind("-merge=", 0) == 0 || args[i].rfind("-set_cover_merge=", 0) == 0) merging = true;
        if (firstInput == 0 && !args[i].empty() && args[i][0] != '-') firstInput = i;
    }
    auto inside = [&ec](const std::string& path, const char* folder) {
        const std::string real = std::filesystem::weakly_canonical(path, ec).string() + "/";
        return real.rfind(std::filesystem::weakly_canonical(folder, ec).string() + "/", 0) == 0;
    };
    if (!merging && firstInput != 0 && std::filesystem::is_directory(args[firstInput]) &&
        inside(args[firstInput], ORVEX_SOURCE_DIR) && !inside(args[firstInput], ORVEX_BUILD_DIR)) {
        const std::string own = ORVEX_FUZZ_CORPUS_OUT;
        std::filesystem::create_directories(own, ec);
        args.insert(args.begin() + static_cast<long>(firstInput), own);
        std::fprintf(stderr, "New inputs go to %s (the committed corpus is only read)\n", own.c_str());
    }

    g_workFolder = MakeWorkFolder();
    if (g_workFolder.empty() || chdir(g_workFolder.c_str()) != 0) {
        std::perror("fuzz working folder");
        std::exit(2);
    }
    setenv("XDG_DATA_HOME", (g_workFolder + "/xdg-data").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", g_workFolder.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::atexit(RemoveWorkFolder);
    // The log is not what a target tests, and writing it took a tenth of a run's time; the
    // corpus replays in the test suite still log.
    Debug().DebugOff(true);

    for (std::string& arg : args) pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    *argc = static_cast<int>(args.size());
    *argv = pointers.data();
    return 0;
}
