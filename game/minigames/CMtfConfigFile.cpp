#include "game/minigames/CMtfConfigFile.h"

#include <algorithm>

CMtfConfigFile::CMtfConfigFile(const std::u16string& name) : CMiniGameConfigFile(name)
{
    SetName(u"CMtfConfigFile");
    const FrPoint origin(0, 0);
    _leftStackPos = ValueAsPoint(u"Flyers", u"LeftStackPos", origin);
    _rightStackPos = ValueAsPoint(u"Flyers", u"RightStackPos", origin);
    _flyersOffset = ValueAsPoint(u"Flyers", u"FlyersOffset", origin);
    _animalImageOffset = ValueAsPoint(u"Flyers", u"AnimalImageOffset", origin);
    _cagesPos = ValueAsPoint(u"Cages", u"Pos", origin);
    _cagesOffset = ValueAsPoint(u"Cages", u"Offset", origin);
    _rows = std::max(1, RequiredInt(u"Cages", u"Rows"));
    _animalOffset = ValueAsPoint(u"Cages", u"AnimalOffset", origin);
    _timeRestriction = RequiredInt(u"Main", u"TimeRestriction");
    _flyersPerPet = RequiredInt(u"Main", u"FlyersPerPet");
    _donationsPerSecond = RequiredInt(u"Main", u"DonationsPerSecond");
    _titleFont.reset(GetFont(u"FlyerTitle"));
    _titlePosY = RequiredInt(u"FlyerTitle", u"PosY");
    _textFont.reset(GetFont(u"FlyerText"));
    _textPosY = RequiredInt(u"FlyerText", u"PosY");
    _descFont.reset(GetFont(u"FlyerDesc"));
    _descPosY = RequiredInt(u"FlyerDesc", u"PosY");
    _leftPinPos = ValueAsPoint(u"Pins", u"LeftPinPos", origin);
    _rightPinPos = ValueAsPoint(u"Pins", u"RightPinPos", origin);
    ReadMessageBox();
}

CMtfConfigFile::~CMtfConfigFile() = default;
