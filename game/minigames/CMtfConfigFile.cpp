/*
 * Loads the settings of the flyer matching round once, in the constructor, so the getters only
 * hand back stored values. The box's font and texts are left to ReadMessageBox of the base class.
 */
#include "game/minigames/CMtfConfigFile.h"

#include <algorithm>

#include "core/FileLimits.h"

CMtfConfigFile::CMtfConfigFile(const std::u16string& name) : CMiniGameConfigFile(name)
{
    SetName(u"CMtfConfigFile");
    _leftStackPos = Place(u"Flyers", u"LeftStackPos");
    _rightStackPos = Place(u"Flyers", u"RightStackPos");
    _flyersOffset = Place(u"Flyers", u"FlyersOffset");
    _animalImageOffset = Place(u"Flyers", u"AnimalImageOffset");
    _cagesPos = Place(u"Cages", u"Pos");
    _cagesOffset = Place(u"Cages", u"Offset");
    // The outer max has the last word: a count of 0 or less becomes 1, so code that divides by
    // GetRows cannot divide by zero.
    _rows = std::max(1, FileLimits::Count(RequiredInt(u"Cages", u"Rows"), GetFileName(), u"[Cages] Rows"));
    _animalOffset = Place(u"Cages", u"AnimalOffset");
    _timeRestriction = RequiredInt(u"Main", u"TimeRestriction");
    _flyersPerPet = RequiredInt(u"Main", u"FlyersPerPet");
    _donationsPerSecond = RequiredInt(u"Main", u"DonationsPerSecond");
    // The holder owns the font; GetTitleFont lends a raw pointer that ends with this object.
    _titleFont.reset(GetFont(u"FlyerTitle"));
    _titlePosY = RequiredExtent(u"FlyerTitle", u"PosY");
    _textFont.reset(GetFont(u"FlyerText"));
    _textPosY = RequiredExtent(u"FlyerText", u"PosY");
    _descFont.reset(GetFont(u"FlyerDesc"));
    _descPosY = RequiredExtent(u"FlyerDesc", u"PosY");
    _leftPinPos = Place(u"Pins", u"LeftPinPos");
    _rightPinPos = Place(u"Pins", u"RightPinPos");
    ReadMessageBox();
}

CMtfConfigFile::~CMtfConfigFile() = default;
