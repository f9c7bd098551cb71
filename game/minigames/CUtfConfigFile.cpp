/*
 * Reads the settings of the unshredding round once, in the constructor, and keeps them for the
 * getters; ReadMessageBox of the base class handles the box.
 */
#include "game/minigames/CUtfConfigFile.h"

CUtfConfigFile::CUtfConfigFile(const std::u16string& name) : CMiniGameConfigFile(name)
{
    SetName(u"CUtfConfigFile");
    _timeRestriction = RequiredInt(u"UnshredFlyer", u"TimeRestriction");
    _donationsPerSecond = RequiredInt(u"UnshredFlyer", u"DonationsPerSecond");
    // The holder owns the font, and GetCaptionFont lends a raw pointer that ends with this object.
    _captionFont.reset(GetFont(u"UnshredFlyer"));
    _flyerWidth = RequiredExtent(u"Strips", u"FlyerWidth");
    _flyerHeight = RequiredExtent(u"Strips", u"FlyerHeight");
    _pos = Place(u"Strips", u"Pos");
    _offset = RequiredExtent(u"Strips", u"Offset");
    _deckPos = Place(u"Strips", u"DeckPos");
    _moveTime = RequiredInt(u"Strips", u"MoveTime");
    _wholeFlyerPos = Place(u"Strips", u"WholeFlyerPos");
    ReadMessageBox();
}

CUtfConfigFile::~CUtfConfigFile() = default;
