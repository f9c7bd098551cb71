#pragma once
// "cfg/thegame.cfg": the game's own settings: [jqs] "screenfadetime" (the fades around the
// in-game menu), the statistics text's place, colour, width and font ([stats]) and the menu
// button's place ([menubutton] "pos").
#include "core/Color.h"
#include "core/ConfigFile.h"
#include "core/FrPoint.h"

class Font;

class TheConfigFile : public ConfigFile {
public:
    explicit TheConfigFile(bool yield = false, const std::u16string& name = u"cfg/thegame.cfg");
    ~TheConfigFile() override;
    TheConfigFile(const TheConfigFile&) = delete;
    TheConfigFile& operator=(const TheConfigFile&) = delete;

    int screenFadeTime = 500;
    FrPoint statsPos{0, 0};
    Color statsColor{0, 0, 0, 255};
    int statsWidth = 0;
    Font* statsFont = nullptr; // owned (unless registered), released with the file
    FrPoint menuButtonPos{0, 0};
};
