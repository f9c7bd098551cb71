#pragma once
// The movie kits that can be "loaded" like a library: each has a name, an attach step (which
// registers its window class, as a library does when it is loaded), a detach step and a table
// of entry points resolved by name. The kit named "none" is no library: opening it fails, and
// the program then runs without movies.
#include <string>

struct FlashKitModule {
    const char* name;
    bool (*attach)();
    void (*detach)();
    // Null for a name the kit does not export.
    void* (*resolve)(const char* symbol);
};

class FlashKitLibrary {
public:
    // The attached kit, or null when there is none of that name or it refused to attach.
    static const FlashKitModule* Open(const std::string& name);
    static void* Resolve(const FlashKitModule* module, const char* symbol);
    static void Close(const FlashKitModule* module);
};
