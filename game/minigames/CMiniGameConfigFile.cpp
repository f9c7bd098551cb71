#include "game/minigames/CMiniGameConfigFile.h"

#include "core/NumberConvert.h"

void CMiniGameConfigFile::FontFree::operator()(Font* font) const { ConfigFile::SafeFontDelete(font); }

CMiniGameConfigFile::CMiniGameConfigFile(const std::u16string& name) : ConfigFile(name) {}

CMiniGameConfigFile::~CMiniGameConfigFile() = default;

int CMiniGameConfigFile::RequiredInt(const char16_t* section, const char16_t* key)
{
    return NumberConvert::TruncateToInt(Value(section, key, u"NoDefault"));
}

void CMiniGameConfigFile::ReadMessageBox()
{
    _messageBoxFont.reset(GetFont(u"MessageBox"));
    _messageBoxPos = ValueAsPoint(u"MessageBox", u"Pos", FrPoint(0, 0));
    _introText = Value(u"MessageBox", u"IntroText", u"NoDefault").Text();
    _gameCompleteText = Value(u"MessageBox", u"GameCompleteText", u"NoDefault").Text();
    _outOfTimeText = Value(u"MessageBox", u"OutOfTimeText", u"NoDefault").Text();
}
