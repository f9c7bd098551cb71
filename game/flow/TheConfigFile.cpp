/*
 * Copies the settings into plain fields once, in the constructor; a value changed later does not
 * reach them.
 */
#include "game/flow/TheConfigFile.h"

#include "core/NumberConvert.h"

TheConfigFile::TheConfigFile(bool yield, const std::u16string& name) : ConfigFile(name, yield)
{
    SetName(u"TheConfigFile");
    screenFadeTime = NumberConvert::TruncateToInt(Value(u"jqs", u"screenfadetime", 500.0));
    statsPos = ValueAsPoint(u"stats", u"pos", FrPoint(0, 0));
    statsColor = ValueAsColor(u"stats", u"col", Color(0, 0, 0, 255));
    statsWidth = NumberConvert::TruncateToInt(Value(u"stats", u"width", std::u16string(kNoDefault)));
    statsFont = GetFont(u"stats");
    menuButtonPos = ValueAsPoint(u"menubutton", u"pos", FrPoint(0, 0));
}

// SafeFontDelete rather than delete, because a registered font does not belong to this object.
TheConfigFile::~TheConfigFile() { SafeFontDelete(statsFont); }
