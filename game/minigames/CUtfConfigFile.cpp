#include "game/minigames/CUtfConfigFile.h"

#include "core/NumberConvert.h"

void CUtfConfigFile::FontFree::operator()(Font* font) const { ConfigFile::SafeFontDelete(font); }

CUtfConfigFile::CUtfConfigFile(const std::u16string& name) : ConfigFile(name)
{
    SetName(u"CUtfConfigFile");
    const FrPoint origin(0, 0);
    auto required = [this](const char16_t* section, const char16_t* key) {
        return NumberConvert::TruncateToInt(Value(section, key, u"NoDefault"));
    };
    _timeRestriction = required(u"UnshredFlyer", u"TimeRestriction");
    _donationsPerSecond = required(u"UnshredFlyer", u"DonationsPerSecond");
    _captionFont.reset(GetFont(u"UnshredFlyer"));
    _flyerWidth = required(u"Strips", u"FlyerWidth");
    _flyerHeight = required(u"Strips", u"FlyerHeight");
    _pos = ValueAsPoint(u"Strips", u"Pos", origin);
    _offset = required(u"Strips", u"Offset");
    _deckPos = ValueAsPoint(u"Strips", u"DeckPos", origin);
    _moveTime = required(u"Strips", u"MoveTime");
    _wholeFlyerPos = ValueAsPoint(u"Strips", u"WholeFlyerPos", origin);
    _messageBoxFont.reset(GetFont(u"MessageBox"));
    _messageBoxPos = ValueAsPoint(u"MessageBox", u"Pos", origin);
    _introText = Value(u"MessageBox", u"IntroText", u"NoDefault").Text();
    _gameCompleteText = Value(u"MessageBox", u"GameCompleteText", u"NoDefault").Text();
    _outOfTimeText = Value(u"MessageBox", u"OutOfTimeText", u"NoDefault").Text();
}

CUtfConfigFile::~CUtfConfigFile() = default;
