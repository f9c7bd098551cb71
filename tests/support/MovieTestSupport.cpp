/*
 * Encodes PNG pictures with zlib, runs the movie tool as a child process, saves pictures through
 * SDL and switches the process-wide movie kit. RunSwfTool collects the child's output in a file of
 * fixed name in the working folder, so only one call at a time may run there. KitScope changes
 * global state, so two of them must not overlap.
 */
#include "support/MovieTestSupport.h"

#include <SDL/SDL.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/FlashKit.h"
#include "platform/FlashKitRecording.h"

extern char** environ;

namespace orvex_test {

namespace {

// Highest byte first, as PNG wants its numbers: 8 becomes 00 00 00 08.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 3; i >= 0; --i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The length counts the data alone, while the checksum covers type and data. A 13-byte header thus
// makes a chunk of 4 + 4 + 13 + 4 = 25 bytes.
void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    Put32(out, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    Put32(out, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

} // namespace

bool WritePng(const std::string& path, int width, int height, const std::function<uint32_t(int x, int y)>& pixel) {
    std::vector<uint8_t> raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0); // no filter
        for (int x = 0; x < width; ++x) {
            const uint32_t c = pixel(x, y);
            // Reorders 0xAARRGGBB to the file's R, G, B, A: 0xFF0000FF, opaque blue, is written as
            // 00 00 FF FF.
            raw.insert(raw.end(), {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c),
                                   static_cast<uint8_t>(c >> 24)});
        }
    }
    // The worst-case size goes in and compress puts the real one in its place, so the buffer is
    // cut to it afterwards. An 8 x 6 picture has 6 * (1 + 8 * 4) = 198 raw bytes.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(size);
    if (compress(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size())) != Z_OK)
        return false;
    packed.resize(size);
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    Put32(header, static_cast<uint32_t>(width));
    Put32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8-bit RGBA
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", packed);
    Chunk(png, "IEND", {});
    return WriteBytes(path, png);
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Gives -1 both when the tool cannot be started and when a signal ended it, so neither can pass
// for an exit status.
int RunSwfTool(const std::vector<std::string>& args, std::string* output) {
    std::vector<std::string> all = {ORVEX_SWF_TOOL};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of `all`, which must stay unchanged until the spawn is
    // done.
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string log = "swf-tool-output.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Must follow the opening of descriptor 1: stderr copies what stdout is at that moment, and so
    // lands in the same file.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return -1;
    int status = 0;
    // The log is read only after the child has ended, when its output is complete.
    waitpid(pid, &status, 0);
    if (output) {
        std::ifstream in(log);
        output->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::remove(log.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void SaveScreenshot(const std::string& name, int width, int height, const std::vector<uint32_t>& pixels) {
    std::error_code ec;
    std::filesystem::create_directories(ORVEX_SCREENSHOT_DIR, ec);
    // The surface borrows the pixels instead of copying them, so the vector must hold width *
    // height values and outlive it. The zero alpha mask makes SDL ignore the top byte.
    SDL_Surface* s = SDL_CreateRGBSurfaceFrom(const_cast<uint32_t*>(pixels.data()), width, height, 32, width * 4,
                                              0x00FF0000, 0x0000FF00, 0x000000FF, 0);
    if (!s)
        return;
    SDL_SaveBMP(s, (std::string(ORVEX_SCREENSHOT_DIR) + "/" + name + ".bmp").c_str());
    SDL_FreeSurface(s);
}

// A control left loaded is freed before the choice changes, and loading comes last so that it
// follows the new choice. The environment variable is not put back by the destructor. A failed
// load does not throw; the test has to ask Loaded().
KitScope::KitScope(const std::string& kit) {
    FreeFlashPlayerControl();
    FlashKitRecording::Reset();
    unsetenv(FlashKit::kEnvironmentVariable);
    FlashKit::SetChoice(kit);
    _loaded = LoadFlashPlayerControl();
}

KitScope::~KitScope() {
    FreeFlashPlayerControl();
    FlashKit::SetChoice("");
    FlashKitRecording::Reset();
}

} // namespace orvex_test
