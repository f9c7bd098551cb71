#pragma once
// Unshred the flyer's settings, "cfg/unshredflyer.cfg".
//
// [UnshredFlyer] TimeRestriction (seconds), DonationsPerSecond, a font for the caption line
// [Strips]       FlyerWidth, FlyerHeight, Pos (left end of the row, y of its strips), Offset
//                (the gap between groups), DeckPos, MoveTime (ms), WholeFlyerPos (x used)
// [MessageBox]   a font, Pos (top-left of the box), IntroText, GameCompleteText, OutOfTimeText
#include <memory>
#include <string>

#include "core/ConfigFile.h"

class Font;

class CUtfConfigFile : public ConfigFile {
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
    Font* GetMessageBoxFont() const { return _messageBoxFont.get(); }
    FrPoint GetMessageBoxPos() const { return _messageBoxPos; }
    const std::u16string& GetIntroText() const { return _introText; }
    const std::u16string& GetGameCompleteText() const { return _gameCompleteText; }
    const std::u16string& GetOutOfTimeText() const { return _outOfTimeText; }

private:
    struct FontFree {
        void operator()(Font* font) const;
    };
    using OwnedFont = std::unique_ptr<Font, FontFree>;

    int _timeRestriction = 0;
    int _donationsPerSecond = 0;
    OwnedFont _captionFont, _messageBoxFont;
    int _flyerWidth = 0;
    int _flyerHeight = 0;
    FrPoint _pos, _deckPos, _wholeFlyerPos, _messageBoxPos;
    int _offset = 0;
    int _moveTime = 0;
    std::u16string _introText, _gameCompleteText, _outOfTimeText;
};
