#pragma once
// What the two mini-games' settings files share: the [MessageBox] section (a font, Pos,
// IntroText, GameCompleteText, OutOfTimeText), the numbers they must hold, and their fonts.
#include <memory>
#include <string>

#include "core/ConfigFile.h"

class Font;

class CMiniGameConfigFile : public ConfigFile {
public:
    ~CMiniGameConfigFile() override;

    Font* GetMessageBoxFont() const { return _messageBoxFont.get(); }
    FrPoint GetMessageBoxPos() const { return _messageBoxPos; }
    const std::u16string& GetIntroText() const { return _introText; }
    const std::u16string& GetGameCompleteText() const { return _gameCompleteText; }
    const std::u16string& GetOutOfTimeText() const { return _outOfTimeText; }

protected:
    explicit CMiniGameConfigFile(const std::u16string& name);

    // A font of the registry stays there; one made for this file goes with it.
    struct FontFree {
        void operator()(Font* font) const;
    };
    using OwnedFont = std::unique_ptr<Font, FontFree>;

    // A number the file must hold: a missing one is reported and reads as 0.
    int RequiredInt(const char16_t* section, const char16_t* key);
    // A required size or offset, and a place, held to the one bound for extents (they are
    // multiplied and summed when the screen is laid out).
    int RequiredExtent(const char16_t* section, const char16_t* key);
    FrPoint Place(const char16_t* section, const char16_t* key);
    // [MessageBox], which both files read last.
    void ReadMessageBox();

private:
    OwnedFont _messageBoxFont;
    FrPoint _messageBoxPos;
    std::u16string _introText, _gameCompleteText, _outOfTimeText;
};
