/*
 * Reads the map's fonts, colours, positions and clue texts once, in the constructor, and lends the
 * two fonts out by pointer until the destructor frees them.
 */
#include "game/map/CMapConfigFile.h"

#include "core/NumberConvert.h"

CMapConfigFile::CMapConfigFile(const std::u16string& fileName) : ConfigFile(fileName)
{
    SetName(u"CMapConfigFile");
    const Color black(0, 0, 0, 255);
    const FrPoint origin(0, 0);
    const std::u16string required(kNoDefault);
    _mapFont = GetFont(u"Map");
    _fontColor = ValueAsColor(u"Map", u"FontColor", black);
    _shelterPos = ValueAsPoint(u"Map", u"ShelterPos", origin);
    // The number is truncated before the test, so 1 switches debugging on, while 0, 0.5 or no
    // entry leaves it off.
    _debug = NumberConvert::TruncateToInt(Value(u"Map", u"Debug", 0.0)) != 0;
    _cluesPos1 = ValueAsPoint(u"ClueList", u"CluesPos1", origin);
    _cluesText1 = Value(u"ClueList", u"CluesText1", required).Text();
    _cluesPos2 = ValueAsPoint(u"ClueList", u"CluesPos2", origin);
    _cluesText2 = Value(u"ClueList", u"CluesText2", required).Text();
    _cluesRemainingPos = ValueAsPoint(u"ClueList", u"CluesRemainingPos", origin);
    _cluesRemainingText = Value(u"ClueList", u"CluesRemainingText", required).Text();
    _cluesRemainingNumPos = ValueAsPoint(u"ClueList", u"CluesRemainingNumPos", origin);
    _clueHeaderColor = ValueAsColor(u"ClueHeader", u"TextColor", black);
    _clueHeaderFont = GetFont(u"ClueHeader");
}

CMapConfigFile::~CMapConfigFile()
{
    // Texts drawn with these fonts must be gone by now; CMapScreen resets its configuration after
    // discarding them.
    SafeFontDelete(_mapFont);
    SafeFontDelete(_clueHeaderFont);
}
