#include "game/minigames/CMtfConfigFile.h"

#include <algorithm>

#include "core/NumberConvert.h"

void CMtfConfigFile::FontFree::operator()(Font* font) const { ConfigFile::SafeFontDelete(font); }

CMtfConfigFile::CMtfConfigFile(const std::u16string& name) : ConfigFile(name)
{
    SetName(u"CMtfConfigFile");
    const FrPoint origin(0, 0);
    auto required = [this](const char16_t* section, const char16_t* key) {
        return NumberConvert::TruncateToInt(Value(section, key, u"NoDefault"));
    };
    _leftStackPos = ValueAsPoint(u"Flyers", u"LeftStackPos", origin);
    _rightStackPos = ValueAsPoint(u"Flyers", u"RightStackPos", origin);
    _flyersOffset = ValueAsPoint(u"Flyers", u"FlyersOffset", origin);
    _animalImageOffset = ValueAsPoint(u"Flyers", u"AnimalImageOffset", origin);
    _cagesPos = ValueAsPoint(u"Cages", u"Pos", origin);
    _cagesOffset = ValueAsPoint(u"Cages", u"Offset", origin);
    _rows = std::max(1, required(u"Cages", u"Rows"));
    _animalOffset = ValueAsPoint(u"Cages", u"AnimalOffset", origin);
    _timeRestriction = required(u"Main", u"TimeRestriction");
    _flyersPerPet = required(u"Main", u"FlyersPerPet");
    _donationsPerSecond = required(u"Main", u"DonationsPerSecond");
    _titleFont.reset(GetFont(u"FlyerTitle"));
    _titlePosY = required(u"FlyerTitle", u"PosY");
    _textFont.reset(GetFont(u"FlyerText"));
    _textPosY = required(u"FlyerText", u"PosY");
    _descFont.reset(GetFont(u"FlyerDesc"));
    _descPosY = required(u"FlyerDesc", u"PosY");
    _leftPinPos = ValueAsPoint(u"Pins", u"LeftPinPos", origin);
    _rightPinPos = ValueAsPoint(u"Pins", u"RightPinPos", origin);
    _messageBoxFont.reset(GetFont(u"MessageBox"));
    _messageBoxPos = ValueAsPoint(u"MessageBox", u"Pos", origin);
    _introText = Value(u"MessageBox", u"IntroText", u"NoDefault").Text();
    _gameCompleteText = Value(u"MessageBox", u"GameCompleteText", u"NoDefault").Text();
    _outOfTimeText = Value(u"MessageBox", u"OutOfTimeText", u"NoDefault").Text();
}

CMtfConfigFile::~CMtfConfigFile() = default;
