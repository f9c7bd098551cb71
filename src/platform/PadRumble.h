#pragma once
// Vibration of the Linux pads. SDL 1.2 has no force feedback, but the kernel has: each pad's
// joystick device jsN has an event device beside it (sysfs: <class root>/jsN/device/eventK, the
// node <device root>/eventK), which takes a rumble effect (EVIOCSFF) and plays it when an
// EV_FF event naming it is written. A pad whose event device does not offer FF_RUMBLE, or
// cannot be opened for writing, has no vibration.
//
// Pad i is the kernel's js<i>: SDL 1.2 lists the pads in the kernel's order.
//
// The folders and the opening of a device are seams: a test points them at a stand-in tree
// and answers the two device calls itself.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class PadRumble {
public:
    static constexpr int kPads = 4;

    // One opened event device: the two calls the rumble needs.
    class Device {
    public:
        virtual ~Device() = default;
        // ioctl(2): the result, -1 on failure.
        virtual int Ioctl(unsigned long request, void* arg) = 0;
        // write(2): the bytes written, -1 on failure.
        virtual long Write(const void* data, size_t size) = 0;
    };
    using Opener = std::function<std::unique_ptr<Device>(const std::string& path)>;

    // The system's own: open(2) read-write, non-blocking, close-on-exec; null when that fails.
    static std::unique_ptr<Device> OpenDevice(const std::string& path);

    explicit PadRumble(std::string classRoot = "/sys/class/input", std::string deviceRoot = "/dev/input",
                       Opener opener = OpenDevice);
    ~PadRumble();
    PadRumble(const PadRumble&) = delete;
    PadRumble& operator=(const PadRumble&) = delete;

    enum class Support { kNoDevice, kNoRumble, kRumble };
    // Finds and opens the pad's event device when it is not open yet.
    Support Probe(int pad);
    // The event device node of a pad ("" when sysfs names none); the lowest eventK wins.
    std::string DevicePath(int pad) const;

    // The strong (low-frequency, left) and weak (high-frequency, right) motor speeds, played
    // for durationMs (-1, or longer than the device can time: until the next call). Both 0
    // stops the pad. False when the pad has no vibration or the device refused.
    bool Set(int pad, uint16_t strong, uint16_t weak, int durationMs);
    // Stops and removes the pad's effect and closes its device.
    void Close(int pad);
    void CloseAll();

private:
    struct Pad {
        std::unique_ptr<Device> device;
        int effect = -1; // the uploaded effect's id
    };
    bool Play(Pad& pad, int value);

    std::string _classRoot;
    std::string _deviceRoot;
    Opener _opener;
    Pad _pads[kPads];
};
