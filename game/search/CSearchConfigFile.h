#pragma once
// "cfg/searchscreen.cfg": the search screen's layout and timings. Numbers are read as doubles
// and truncated; a required key that is missing is logged and reads as 0. The fonts are made on
// first use and go with the file.
#include <map>
#include <string>

#include "core/Color.h"
#include "core/ConfigFile.h"
#include "core/FrPoint.h"

class Font;

class CSearchConfigFile : public ConfigFile {
public:
    static constexpr const char16_t* kFileName = u"cfg/searchscreen.cfg";

    CSearchConfigFile();
    ~CSearchConfigFile() override;

    // [SearchScreen]
    FrPoint searchOffset;
    int timeRestriction = 0;
    int donationsPerSecond = 0;
    int delayBeforeCollectionCanResume = 500; // 1..3000
    // [Hints]
    FrPoint buttonsBasePos;
    FrPoint hintTextPos;
    int sparklesCount = 0;
    int radius = 0;
    int lifetime = 0;
    // [ClueList]
    Color clueTextColor;
    FrPoint clueBasePos;
    int lineSpacing = 0;
    int clueLines = 0;
    FrPoint clickCluesPos;
    std::u16string clickCluesText;
    FrPoint cluesRemainingPos;
    std::u16string cluesRemainingText;
    FrPoint cluesRemainingNumPos;
    int moveUpInitialDelay = 1000;
    int moveUpDeltaDelay = 50;
    int moveUpTime = 300;
    // [ClueHeader]
    Color clueHeaderColor;

    // The font of a section ("ClueList", "ClueHeader", "TimerFont", "HintFont", "HintTextFont",
    // "DonationsFont"); null when the section names none.
    Font* SectionFont(const std::u16string& section);
    // Takes over the fonts the other file made, which members may still draw with.
    void TakeFonts(CSearchConfigFile& other);

private:
    int Number(const std::u16string& section, const std::u16string& key, double def);
    int Required(const std::u16string& section, const std::u16string& key);
    FrPoint Point(const std::u16string& section, const std::u16string& key);

    std::map<std::u16string, Font*> _fonts; // owned unless registered
};
