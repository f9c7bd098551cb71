#include "platform/FlashKitLibrary.h"

#include "platform/FlashKitRecording.h"
#include "platform/swf/SwfKit.h"

namespace {

const FlashKitModule* Find(const std::string& name) {
    static const FlashKitModule* const kits[] = {&FlashKitRecording::Module(), &SwfKit::Module()};
    for (const FlashKitModule* kit : kits)
        if (name == kit->name)
            return kit;
    return nullptr;
}

} // namespace

const FlashKitModule* FlashKitLibrary::Open(const std::string& name) {
    const FlashKitModule* module = Find(name);
    if (!module || !module->attach())
        return nullptr;
    return module;
}

void* FlashKitLibrary::Resolve(const FlashKitModule* module, const char* symbol) {
    return module && symbol ? module->resolve(symbol) : nullptr;
}

void FlashKitLibrary::Close(const FlashKitModule* module) {
    if (module)
        module->detach();
}
