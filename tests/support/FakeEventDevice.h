#pragma once
// A stand-in for a pad's kernel event device under PadRumble: it answers the force-feedback
// calls (the capability bits, effect upload and removal) and keeps what was asked and written.
#include <linux/input.h>

#include <climits>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/PadRumble.h"

namespace orvex_test {

struct EventDeviceRecord {
    bool rumble = true;       // FF_RUMBLE among the capability bits
    bool writesFail = false;  // the device is gone
    int opened = 0;
    std::vector<ff_effect> uploads;
    std::vector<int> removed;
    std::vector<input_event> written;
    int nextId = 5;
};

class FakeEventDevice : public PadRumble::Device {
public:
    explicit FakeEventDevice(EventDeviceRecord* record) : _record(record) {}
    int Ioctl(unsigned long request, void* arg) override {
        if (request == EVIOCGBIT(EV_FF, 0) || (_IOC_TYPE(request) == 'E' && _IOC_NR(request) == 0x20 + EV_FF)) {
            const size_t size = _IOC_SIZE(request);
            std::memset(arg, 0, size);
            if (_record->rumble && FF_RUMBLE / CHAR_BIT < size)
                static_cast<unsigned char*>(arg)[FF_RUMBLE / CHAR_BIT] |= 1u << (FF_RUMBLE % CHAR_BIT);
            return static_cast<int>(size);
        }
        if (request == EVIOCSFF) {
            auto* effect = static_cast<ff_effect*>(arg);
            _record->uploads.push_back(*effect);
            if (effect->id == -1) effect->id = static_cast<int16_t>(_record->nextId++);
            return 0;
        }
        if (request == EVIOCRMFF) {
            _record->removed.push_back(static_cast<int>(reinterpret_cast<intptr_t>(arg)));
            return 0;
        }
        return -1;
    }
    long Write(const void* data, size_t size) override {
        if (_record->writesFail || size != sizeof(input_event)) return -1;
        input_event event;
        std::memcpy(&event, data, sizeof(event));
        _record->written.push_back(event);
        return static_cast<long>(size);
    }

private:
    EventDeviceRecord* _record;
};

// An opener that hands out stand-ins keeping to one record.
inline PadRumble::Opener FakeEventDevices(EventDeviceRecord* record) {
    return [record](const std::string&) -> std::unique_ptr<PadRumble::Device> {
        ++record->opened;
        return std::make_unique<FakeEventDevice>(record);
    };
}

} // namespace orvex_test
