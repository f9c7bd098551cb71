#include "game/minigames/CUtfConfigFile.h"

CUtfConfigFile::CUtfConfigFile(const std::u16string& name) : CMiniGameConfigFile(name)
{
    SetName(u"CUtfConfigFile");
    const FrPoint origin(0, 0);
    _timeRestriction = RequiredInt(u"UnshredFlyer", u"TimeRestriction");
    _donationsPerSecond = RequiredInt(u"UnshredFlyer", u"DonationsPerSecond");
    _captionFont.reset(GetFont(u"UnshredFlyer"));
    _flyerWidth = RequiredInt(u"Strips", u"FlyerWidth");
    _flyerHeight = RequiredInt(u"Strips", u"FlyerHeight");
    _pos = ValueAsPoint(u"Strips", u"Pos", origin);
    _offset = RequiredInt(u"Strips", u"Offset");
    _deckPos = ValueAsPoint(u"Strips", u"DeckPos", origin);
    _moveTime = RequiredInt(u"Strips", u"MoveTime");
    _wholeFlyerPos = ValueAsPoint(u"Strips", u"WholeFlyerPos", origin);
    ReadMessageBox();
}

CUtfConfigFile::~CUtfConfigFile() = default;
