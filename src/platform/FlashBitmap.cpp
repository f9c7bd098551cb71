/*
 * Keeps pictures in a process-wide table under numbered handles. One mutex guards the table, but
 * the pointer from Get is read after the lock is released, so readers must be done before Delete.
 */
#include "platform/FlashBitmap.h"

#include <map>
#include <mutex>
#include <utility>

namespace {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

struct State {
    std::mutex mutex;
    std::map<FlashBitmapHandle, Picture> pictures;
    FlashBitmapHandle next = 1;
};

State& S() {
    // Never freed, so the table still exists for calls made during static destruction.
    static State* state = new State;
    return *state;
}

} // namespace

FlashBitmapHandle FlashBitmap::Create(int width, int height, std::vector<uint32_t> pixels) {
    if (width < 1 || height < 1 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        return 0;
    std::lock_guard<std::mutex> lock(S().mutex);
    // Counting starts at 1, which leaves 0 to mean failure.
    FlashBitmapHandle handle = S().next++;
    Picture& p = S().pictures[handle];
    p.width = width;
    p.height = height;
    p.pixels = std::move(pixels);
    return handle;
}

bool FlashBitmap::Get(FlashBitmapHandle bitmap, Info& info) {
    std::lock_guard<std::mutex> lock(S().mutex);
    auto it = S().pictures.find(bitmap);
    if (it == S().pictures.end())
        return false;
    info.width = it->second.width;
    info.height = it->second.height;
    // Map nodes stay in place when other entries come and go, so this pointer holds until its own
    // entry is erased.
    info.bits = reinterpret_cast<const uint8_t*>(it->second.pixels.data());
    return true;
}

bool FlashBitmap::Delete(FlashBitmapHandle bitmap) {
    std::lock_guard<std::mutex> lock(S().mutex);
    return S().pictures.erase(bitmap) != 0;
}

int FlashBitmap::Count() {
    std::lock_guard<std::mutex> lock(S().mutex);
    return static_cast<int>(S().pictures.size());
}
