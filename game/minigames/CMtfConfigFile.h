#pragma once
// Match the flyer's settings, "cfg/matchtheflyer.cfg": the stacks of flyers, the cage grid, the
// round's time and bonus, the fonts and places of the flyer's text lines, and the intro box.
//
// [Flyers]     LeftStackPos, RightStackPos, FlyersOffset, AnimalImageOffset (points x,y)
// [Cages]      Pos, Offset, AnimalOffset (points), Rows (at least 1)
// [Main]       TimeRestriction (seconds), FlyersPerPet, DonationsPerSecond
// [FlyerTitle], [FlyerText], [FlyerDesc]: a font ("font", "fontsize", "fontstyle" or
//              "RegisteredFont") and PosY, the line's y on the flyer
// [Pins]       LeftPinPos, RightPinPos (kept; the pins place themselves)
// [MessageBox] a font, Pos (the centre of the intro box), IntroText, GameCompleteText,
//              OutOfTimeText
#include <string>

#include "game/minigames/CMiniGameConfigFile.h"

class Font;

class CMtfConfigFile : public CMiniGameConfigFile {
public:
    static constexpr const char16_t* kFileName = u"cfg/matchtheflyer.cfg";

    explicit CMtfConfigFile(const std::u16string& name = kFileName);
    ~CMtfConfigFile() override;

    FrPoint GetLeftStackPos() const { return _leftStackPos; }
    FrPoint GetRightStackPos() const { return _rightStackPos; }
    FrPoint GetFlyersOffset() const { return _flyersOffset; }
    FrPoint GetAnimalImageOffset() const { return _animalImageOffset; }
    FrPoint GetCagesPos() const { return _cagesPos; }
    FrPoint GetCagesOffset() const { return _cagesOffset; }
    // At least 1, whatever the file says: the grid divides by it.
    int GetRows() const { return _rows; }
    FrPoint GetAnimalOffset() const { return _animalOffset; }
    int GetTimeRestriction() const { return _timeRestriction; }
    int GetFlyersPerPet() const { return _flyersPerPet; }
    int GetDonationsPerSecond() const { return _donationsPerSecond; }
    Font* GetTitleFont() const { return _titleFont.get(); }
    int GetTitlePosY() const { return _titlePosY; }
    Font* GetTextFont() const { return _textFont.get(); }
    int GetTextPosY() const { return _textPosY; }
    Font* GetDescFont() const { return _descFont.get(); }
    int GetDescPosY() const { return _descPosY; }
    FrPoint GetLeftPinPos() const { return _leftPinPos; }
    FrPoint GetRightPinPos() const { return _rightPinPos; }

private:
    FrPoint _leftStackPos, _rightStackPos, _flyersOffset, _animalImageOffset;
    FrPoint _cagesPos, _cagesOffset, _animalOffset;
    int _rows = 1;
    int _timeRestriction = 0;
    int _flyersPerPet = 0;
    int _donationsPerSecond = 0;
    OwnedFont _titleFont, _textFont, _descFont;
    int _titlePosY = 0, _textPosY = 0, _descPosY = 0;
    FrPoint _leftPinPos, _rightPinPos;
};
