/*
 * Reads the three penalty numbers once, at construction; a missing key gives 2 seconds, 5 clicks
 * or 60 seconds, and fractions are cut off.
 */
#include "game/search/CPenalizerCfgFile.h"

#include "core/NumberConvert.h"

CPenalizerCfgFile::CPenalizerCfgFile() : ConfigFile(kFileName)
{
    SetName(u"CPenalizerCfgFile");
    acceptableWrongClickPeriod = Value(u"Main", u"AcceptableWrongClickPeriod", 2.0);
    acceptableWrongClicksCount = NumberConvert::TruncateToInt(Value(u"Main", u"AcceptableWrongClicksCount", 5.0));
    penaltyTimeValue = NumberConvert::TruncateToInt(Value(u"Main", u"PenaltyTimeValue", 60.0));
}
