#pragma once
// "cfg/map.cfg": the map's font and colours, the debug switch and the clue-list texts. The
// pages, tabs and location buttons of the same file are read by the map screen as it builds.
#include <string>

#include "core/Color.h"
#include "core/ConfigFile.h"
#include "core/FrPoint.h"

class Font;

class CMapConfigFile : public ConfigFile {
public:
    explicit CMapConfigFile(const std::u16string& fileName);
    ~CMapConfigFile() override;

    Font* GetMapFont() const { return _mapFont; }
    const Color& GetFontColor() const { return _fontColor; }
    const FrPoint& GetShelterPos() const { return _shelterPos; }
    bool IsDebug() const { return _debug; }
    const FrPoint& GetCluesPos1() const { return _cluesPos1; }
    const std::u16string& GetCluesText1() const { return _cluesText1; }
    const FrPoint& GetCluesPos2() const { return _cluesPos2; }
    const std::u16string& GetCluesText2() const { return _cluesText2; }
    const FrPoint& GetCluesRemainingPos() const { return _cluesRemainingPos; }
    const std::u16string& GetCluesRemainingText() const { return _cluesRemainingText; }
    const FrPoint& GetCluesRemainingNumPos() const { return _cluesRemainingNumPos; }
    const Color& GetClueHeaderColor() const { return _clueHeaderColor; }
    Font* GetClueHeaderFont() const { return _clueHeaderFont; }

private:
    Font* _mapFont = nullptr; // owned
    Color _fontColor;
    FrPoint _shelterPos;
    bool _debug = false;
    FrPoint _cluesPos1;
    std::u16string _cluesText1;
    FrPoint _cluesPos2;
    std::u16string _cluesText2;
    FrPoint _cluesRemainingPos;
    std::u16string _cluesRemainingText;
    FrPoint _cluesRemainingNumPos;
    Color _clueHeaderColor;
    Font* _clueHeaderFont = nullptr; // owned
};
