#pragma once
// "cfg/splash.cfg": the splash phase (fade time, music, whether the menu is skipped, the
// default font) and the pictures of the three mouse pointers. Read once in the screen flow's
// first state; the flow and the framework's cursor set-up read the members directly.
#include <string>

#include "core/ConfigFile.h"
#include "core/FrPoint.h"

class ConfigFileSplash : public ConfigFile {
public:
    // One mouse pointer: a strip of frames (one row) with the pixel that points.
    struct Cursor {
        std::u16string image;
        int frames = 0;
        FrPoint hotSpot;
        int loopDelay = 32;
    };

    explicit ConfigFileSplash(const std::u16string& path);
    ~ConfigFileSplash() override;

    std::u16string _image;
    int _fadeTime = 0;
    bool _noMenu = false;
    std::u16string _music;
    std::u16string _defaultFont;
    bool _cursorsUsePerPixelAlpha = false;
    FrPoint _cursorShadow{4, 4};
    Cursor _arrow;
    Cursor _hand;
    Cursor _wait;

private:
    int Number(const std::u16string& section, const std::u16string& key, const char16_t* def);
    Cursor ReadCursor(const std::u16string& section);
};
