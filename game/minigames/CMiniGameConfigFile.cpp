/*
 * Reads the settings the mini-games share through small helpers for numbers, bounded sizes and
 * points, which ReadMessageBox uses along with the fonts and texts to fill the message box fields.
 */
#include "game/minigames/CMiniGameConfigFile.h"

#include "core/FileLimits.h"
#include "core/NumberConvert.h"

void CMiniGameConfigFile::FontFree::operator()(Font* font) const { ConfigFile::SafeFontDelete(font); }

CMiniGameConfigFile::CMiniGameConfigFile(const std::u16string& name) : ConfigFile(name) {}

CMiniGameConfigFile::~CMiniGameConfigFile() = default;

int CMiniGameConfigFile::RequiredInt(const char16_t* section, const char16_t* key)
{
    return NumberConvert::TruncateToInt(Value(section, key, u"NoDefault"));
}

int CMiniGameConfigFile::RequiredExtent(const char16_t* section, const char16_t* key)
{
    // The label joins section and key, as in "[MessageBox] Pos", so the bound check knows which
    // entry of which file it was given.
    return FileLimits::Extent(RequiredInt(section, key), GetFileName(),
                              u"[" + std::u16string(section) + u"] " + key);
}

FrPoint CMiniGameConfigFile::Place(const char16_t* section, const char16_t* key)
{
    // A missing place falls back to (0, 0), unlike RequiredInt, and x and y are then bounded
    // separately.
    const FrPoint p = ValueAsPoint(section, key, FrPoint(0, 0));
    const std::u16string what = u"[" + std::u16string(section) + u"] " + key;
    return FrPoint(FileLimits::Extent(p.x, GetFileName(), what), FileLimits::Extent(p.y, GetFileName(), what));
}

void CMiniGameConfigFile::ReadMessageBox()
{
    _messageBoxFont.reset(GetFont(u"MessageBox"));
    _messageBoxPos = Place(u"MessageBox", u"Pos");
    _introText = Value(u"MessageBox", u"IntroText", u"NoDefault").Text();
    _gameCompleteText = Value(u"MessageBox", u"GameCompleteText", u"NoDefault").Text();
    _outOfTimeText = Value(u"MessageBox", u"OutOfTimeText", u"NoDefault").Text();
}
