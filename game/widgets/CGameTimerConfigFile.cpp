/*
 * Reads both settings once, in the constructor; the getters then hand out the stored copies.
 */
#include "game/widgets/CGameTimerConfigFile.h"

#include "core/NumberConvert.h"

CGameTimerConfigFile::CGameTimerConfigFile(const std::u16string& name) : ConfigFile(name)
{
    _pos = ValueAsPoint(u"GameTimer", u"Pos", FrPoint(0, 0));
    _animationTime = NumberConvert::TruncateToInt(Value(u"GameTimer", u"AnimationTime", 1000.0));
}
