/*
 * Drives force feedback for up to kPads game pads through the Linux event devices. Set is the main
 * path: Probe finds and opens the device on first need, the effect is uploaded with an ioctl, and
 * Play writes the event that starts or stops it. An open device and its effect id are kept per pad
 * between calls. Any refused call ends in Close, so the next Set starts again from the sysfs
 * lookup.
 */
#include "platform/PadRumble.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/input.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>

namespace {

// Owns the descriptor: destroying the device closes it, which is how Close lets go of a pad.
class FileDevice : public PadRumble::Device {
public:
    explicit FileDevice(int fd) : _fd(fd) {}
    ~FileDevice() override { ::close(_fd); }
    int Ioctl(unsigned long request, void* arg) override { return ::ioctl(_fd, request, arg); }
    long Write(const void* data, size_t size) override {
        for (;;) {
            const ssize_t n = ::write(_fd, data, size);
            // Only a write interrupted by a signal is repeated; any other failure, such as a full
            // non-blocking device, goes back to the caller as -1.
            if (n >= 0 || errno != EINTR) return static_cast<long>(n);
        }
    }

private:
    int _fd;
};

// "event" followed by digits only: the number, else -1.
long EventNumber(const char* name) {
    if (std::strncmp(name, "event", 5) != 0 || name[5] == '\0') return -1;
    long n = 0;
    for (const char* p = name + 5; *p; ++p) {
        // The limit is tested before the next digit is added, so n stays at or below 1000009 and
        // cannot overflow. "event12" gives 1, then 12; "event1x" gives -1.
        if (*p < '0' || *p > '9' || n > 100000) return -1;
        n = n * 10 + (*p - '0');
    }
    return n;
}

bool HasRumble(PadRumble::Device& device) {
    // One bit per effect type, rounded up to whole words. With 64-bit words the 128 bits take two,
    // and FF_RUMBLE (0x50, 80) is bit 16 of word 1.
    unsigned long bits[(FF_MAX + 1 + CHAR_BIT * sizeof(unsigned long) - 1) / (CHAR_BIT * sizeof(unsigned long))] = {};
    if (device.Ioctl(EVIOCGBIT(EV_FF, sizeof(bits)), bits) < 0) return false;
    const size_t perWord = CHAR_BIT * sizeof(unsigned long);
    return (bits[FF_RUMBLE / perWord] >> (FF_RUMBLE % perWord)) & 1UL;
}

} // namespace

std::unique_ptr<PadRumble::Device> PadRumble::OpenDevice(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    return std::make_unique<FileDevice>(fd);
}

PadRumble::PadRumble(std::string classRoot, std::string deviceRoot, Opener opener)
    : _classRoot(std::move(classRoot)), _deviceRoot(std::move(deviceRoot)), _opener(std::move(opener)) {}

PadRumble::~PadRumble() { CloseAll(); }

std::string PadRumble::DevicePath(int pad) const {
    if (pad < 0 || pad >= kPads) return "";
    const std::string folder = _classRoot + "/js" + std::to_string(pad) + "/device";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return "";
    long lowest = -1;
    while (const dirent* entry = ::readdir(dir)) {
        const long n = EventNumber(entry->d_name);
        // readdir promises no order, so the whole folder is read to find the lowest number.
        if (n >= 0 && (lowest < 0 || n < lowest)) lowest = n;
    }
    ::closedir(dir);
    return lowest < 0 ? "" : _deviceRoot + "/event" + std::to_string(lowest);
}

// Only a successful probe is remembered. A pad without a device or without rumble is looked up
// again on each call, so one plugged in later is found.
PadRumble::Support PadRumble::Probe(int pad) {
    if (pad < 0 || pad >= kPads) return Support::kNoDevice;
    Pad& p = _pads[pad];
    if (p.device) return Support::kRumble;
    const std::string path = DevicePath(pad);
    if (path.empty()) return Support::kNoDevice;
    std::unique_ptr<Device> device = _opener ? _opener(path) : nullptr;
    // A node we may not write to drives no motor either.
    if (!device || !HasRumble(*device)) return Support::kNoRumble;
    p.device = std::move(device);
    p.effect = -1;
    return Support::kRumble;
}

// A value of 1 starts the uploaded effect and 0 stops it. Needs an open device and an effect id; a
// short write counts as failure.
bool PadRumble::Play(Pad& pad, int value) {
    input_event play{};
    play.type = EV_FF;
    play.code = static_cast<uint16_t>(pad.effect);
    play.value = value;
    return pad.device->Write(&play, sizeof(play)) == static_cast<long>(sizeof(play));
}

bool PadRumble::Set(int pad, uint16_t strong, uint16_t weak, int durationMs) {
    if (Probe(pad) != Support::kRumble) return false;
    Pad& p = _pads[pad];
    if (strong == 0 && weak == 0) {
        // Nothing was uploaded since the device was opened, so there is nothing to stop.
        if (p.effect < 0) return true;
        if (Play(p, 0)) return true;
        Close(pad); // gone (unplugged): found afresh next time
        return false;
    }
    ff_effect effect{};
    effect.type = FF_RUMBLE;
    // Changing the effect in place keeps repeated calls from using up the device's limited effect
    // slots.
    effect.id = static_cast<int16_t>(p.effect); // -1: a new one; else the one to change
    effect.u.rumble.strong_magnitude = strong;
    effect.u.rumble.weak_magnitude = weak;
    // 0 plays until stopped; the program's own timer stops what the device cannot time.
    effect.replay.length = durationMs > 0 && durationMs <= 0xFFFF ? static_cast<uint16_t>(durationMs) : 0;
    // For a new effect the kernel writes the id it chose into effect.id, which is why the id is
    // read back after the call.
    if (p.device->Ioctl(EVIOCSFF, &effect) < 0 || effect.id < 0) {
        Close(pad);
        return false;
    }
    p.effect = effect.id;
    if (Play(p, 1)) return true;
    Close(pad);
    return false;
}

void PadRumble::Close(int pad) {
    if (pad < 0 || pad >= kPads) return;
    Pad& p = _pads[pad];
    // The effect is stopped and removed while the device is still open. Results are ignored
    // because the pad may already be unplugged.
    if (p.device && p.effect >= 0) {
        Play(p, 0);
        // EVIOCRMFF takes the id itself as its argument, not a pointer to it.
        p.device->Ioctl(EVIOCRMFF, reinterpret_cast<void*>(static_cast<intptr_t>(p.effect)));
    }
    p.device.reset();
    // The id belongs to the descriptor just closed and must not be used with the next one.
    p.effect = -1;
}

void PadRumble::CloseAll() {
    for (int i = 0; i < kPads; ++i) Close(i);
}
