/*
 * Reads both settings once, in the constructor; the getters then hand out the stored copies.
 */
#include "game/widgets/CDonationBoxConfigFile.h"

#include "core/NumberConvert.h"

CDonationBoxConfigFile::CDonationBoxConfigFile(const std::u16string& name) : ConfigFile(name)
{
    _pos = ValueAsPoint(u"DonationBox", u"Pos", FrPoint(0, 0));
    _animationTime = NumberConvert::TruncateToInt(Value(u"DonationBox", u"AnimationTime", 1000.0));
}
