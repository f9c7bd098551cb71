// Replays every file of a committed corpus folder through a fuzz target, in a fresh working folder.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
        return 2;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[1])) {
        // Made absolute while the starting folder is still current, since the chdir below would
        // make relative paths point elsewhere.
        if (entry.is_regular_file()) files.push_back(std::filesystem::absolute(entry.path()));
    }
    char tmpl[] = "/tmp/orvex-replay-XXXXXX";
    // mkdtemp writes the final name into tmpl, so the template must be a writable array, and dir
    // points into it.
    const char* dir = mkdtemp(tmpl);
    if (!dir || chdir(dir) != 0) {
        std::perror("replay folder");
        return 2;
    }
    setenv("XDG_DATA_HOME", (std::string(dir) + "/xdg-data").c_str(), 1);
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The result is ignored: an input fails the replay by ending the process.
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    std::filesystem::remove_all(dir);
    std::printf("replayed %zu inputs\n", files.size());
    // A folder without files counts as a failure, so a replay of nothing does not pass.
    return files.empty() ? 1 : 0;
}
