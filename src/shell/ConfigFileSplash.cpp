/*
 * Loads the splash settings and the three mouse pointers in one pass through the constructor,
 * which leaves everything in public members; nothing is read again later.
 */
#include "shell/ConfigFileSplash.h"

#include "core/NumberConvert.h"

ConfigFileSplash::ConfigFileSplash(const std::u16string& path) : ConfigFile(path) {
    _typeName = u"ConfigFileSplash";
    SetName(u"ConfigFileSplash");
    // In the file's documented order: the reader logs missing required keys as it meets them.
    _image = Value(u"background", u"img", u"NoDefault").Text();
    _fadeTime = Number(u"background", u"fadetime", u"NoDefault");
    // Flags are stored as numbers, and any whole number but 0 switches them on, so 2 counts as
    // yes.
    _noMenu = Number(u"background", u"nomenu", u"0") != 0;
    _music = Value(u"background", u"music", u"").Text();
    _defaultFont = Value(u"background", u"defaultfont", u"fonts/arial.ttf").Text();
    _cursorsUsePerPixelAlpha = Number(u"background", u"cursorsuseperpixelalpha", u"0") != 0;
    _cursorShadow = ValueAsPoint(u"background", u"cursorshadow", FrPoint(4, 4));
    _arrow = ReadCursor(u"arrowcursor");
    _hand = ReadCursor(u"handcursor");
    _wait = ReadCursor(u"waitcursor");
}

ConfigFileSplash::~ConfigFileSplash() = default;

int ConfigFileSplash::Number(const std::u16string& section, const std::u16string& key, const char16_t* def) {
    return NumberConvert::TruncateToInt(static_cast<double>(Value(section, key, def)));
}

// The three pointer sections share this layout. Picture and frame count are required; without a
// hot spot the top left pixel points.
ConfigFileSplash::Cursor ConfigFileSplash::ReadCursor(const std::u16string& section) {
    Cursor cursor;
    cursor.image = Value(section, u"img", u"NoDefault").Text();
    cursor.frames = Number(section, u"frames", u"NoDefault");
    cursor.hotSpot = ValueAsPoint(section, u"hotspot", FrPoint(0, 0));
    cursor.loopDelay = Number(section, u"loopdelay", u"32");
    return cursor;
}
