#pragma once
// Unshred the flyer's settings, "cfg/unshredflyer.cfg".
//
// [UnshredFlyer] TimeRestriction (seconds), DonationsPerSecond, a font for the caption line
// [Strips]       FlyerWidth, FlyerHeight, Pos (left end of the row, y of its strips), Offset
//                (the gap between groups), DeckPos, MoveTime (ms), WholeFlyerPos (x used)
// [MessageBox]   a font, Pos (top-left of the box), IntroText, GameCompleteText, OutOfTimeText
#include <string>

#include "game/minigames/CMiniGameConfigFile.h"

class Font;

class CUtfConfigFile : public CMiniGameConfigFile {
public:
    static constexpr const char16_t* kFileName = u"cfg/unshredflyer.cfg";

    explicit CUtfConfigFile(const std::u16string& name = kFileName);
    ~CUtfConfigFile() override;

    int GetTimeRestriction() const { return _timeRestriction; }
    int GetDonationsPerSecond() const { return _donationsPerSecond; }
    Font* GetCaptionFont() const { return _captionFont.get(); }
    int GetFlyerWidth() const { return _flyerWidth; }
    int GetFlyerHeight() const { return _flyerHeight; }
    FrPoint GetPos() const { return _pos; }
    int GetOffset() const { return _offset; }
    FrPoint GetDeckPos() const { return _deckPos; }
    int GetMoveTime() const { return _moveTime; }
    FrPoint GetWholeFlyerPos() const { return _wholeFlyerPos; }

private:
    int _timeRestriction = 0;
    int _donationsPerSecond = 0;
    OwnedFont _captionFont;
    int _flyerWidth = 0;
    int _flyerHeight = 0;
    FrPoint _pos, _deckPos, _wholeFlyerPos;
    int _offset = 0;
    int _moveTime = 0;
};
