#pragma once
// The SWF kit: our own player of a documented subset of SWF (README.md beside this file),
// behind the same entry points and window messages as any kit. It registers the window class
// "FlashPlayerControl" when it is loaded and reports itself as player version 10.
struct FlashKitModule;

class SwfKit {
public:
    static constexpr unsigned kVersion = 10u << 24;
    static const FlashKitModule& Module();
};
