/*
 * Reads the search screen's settings into plain fields when constructed and makes fonts later, on
 * demand. The fonts stay in a map by section, and the destructor releases them. When the screen
 * reads the file afresh, TakeFonts moves them to the new object so that texts already made keep
 * theirs.
 */
#include "game/search/CSearchConfigFile.h"

#include <algorithm>

#include "core/FileLimits.h"
#include "core/NumberConvert.h"

CSearchConfigFile::CSearchConfigFile() : ConfigFile(kFileName)
{
    SetName(u"CSearchConfigFile");
    searchOffset = Point(u"SearchScreen", u"searchoffset");
    timeRestriction = Required(u"SearchScreen", u"TimeRestriction");
    donationsPerSecond = Required(u"SearchScreen", u"DonationsPerSecond");
    // Kept from 1 to 3000, since the screen uses it as the delay before play resumes: 0 becomes 1
    // and 5000 becomes 3000.
    delayBeforeCollectionCanResume =
        std::clamp(Number(u"SearchScreen", u"DelayBeforeCollectionCanResume", 500.0), 1, 3000);

    buttonsBasePos = Point(u"Hints", u"ButtonsBasePos");
    hintTextPos = Point(u"Hints", u"HintTextPos");
    sparklesCount = FileLimits::Count(Required(u"Hints", u"SparklesCount"), GetFileName(), u"[Hints] SparklesCount");
    radius = Required(u"Hints", u"Radius");
    lifetime = Required(u"Hints", u"Lifetime");

    clueTextColor = ValueAsColor(u"ClueList", u"TextColor", Color(0, 0, 0, 255));
    clueBasePos = Point(u"ClueList", u"BasePos");
    lineSpacing = Required(u"ClueList", u"LineSpacing");
    clueLines = Required(u"ClueList", u"ClueLines");
    clickCluesPos = Point(u"ClueList", u"ClickCluesPos");
    clickCluesText = Value(u"ClueList", u"ClickCluesText", std::u16string(kNoDefault)).Text();
    cluesRemainingPos = Point(u"ClueList", u"CluesRemainingPos");
    cluesRemainingText = Value(u"ClueList", u"CluesRemainingText", std::u16string(kNoDefault)).Text();
    cluesRemainingNumPos = Point(u"ClueList", u"CluesRemainingNumPos");
    moveUpInitialDelay = Number(u"ClueList", u"MoveUpInitialDelay", 1000.0);
    moveUpDeltaDelay = Number(u"ClueList", u"MoveUpDeltaDelay", 50.0);
    moveUpTime = Number(u"ClueList", u"MoveUpTime", 300.0);

    clueHeaderColor = ValueAsColor(u"ClueHeader", u"TextColor", Color(0, 0, 0, 255));
}

CSearchConfigFile::~CSearchConfigFile()
{
    for (auto& entry : _fonts)
        SafeFontDelete(entry.second);
    _fonts.clear();
}

Font* CSearchConfigFile::SectionFont(const std::u16string& section)
{
    auto it = _fonts.find(section);
    // The result is stored even when it is null, so a section without a font is looked up only
    // once.
    if (it == _fonts.end())
        it = _fonts.emplace(section, GetFont(section)).first;
    return it->second;
}

void CSearchConfigFile::TakeFonts(CSearchConfigFile& other)
{
    for (auto& entry : other._fonts) {
        auto it = _fonts.find(entry.first);
        // A section not known here takes the other's font. If both made one, this object's stays
        // and the other's is released, unless they are the same font.
        if (it == _fonts.end())
            _fonts.emplace(entry.first, entry.second);
        else if (it->second != entry.second)
            SafeFontDelete(entry.second);
    }
    // Emptied so that the other's destructor does not release fonts that now belong here.
    other._fonts.clear();
}

int CSearchConfigFile::Number(const std::u16string& section, const std::u16string& key, double def)
{
    return NumberConvert::TruncateToInt(Value(section, key, def));
}

int CSearchConfigFile::Required(const std::u16string& section, const std::u16string& key)
{
    // The default is a text, not a number, which sets a required key apart from one read through
    // Number.
    return NumberConvert::TruncateToInt(Value(section, key, std::u16string(kNoDefault)));
}

FrPoint CSearchConfigFile::Point(const std::u16string& section, const std::u16string& key)
{
    return ValueAsPoint(section, key, FrPoint(0, 0));
}
