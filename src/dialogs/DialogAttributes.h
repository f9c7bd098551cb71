#pragma once
// The shared look of dialogs: fonts, colours, the standard images, border width and text
// shadow depth. The application makes one and hands it to every dialog it creates; a dialog
// copies what it needs when it takes the look. The look outlives its dialogs.
#include <string>

#include <SDL/SDL.h>

#include "core/Color.h"
#include "core/Debug.h"

class Font;
class Image;

class DialogAttributes : public Debug {
public:
    DialogAttributes(Font* textFont, Font* titleFont, SDL_PixelFormat* format);
    ~DialogAttributes() override;
    DialogAttributes(const DialogAttributes&) = delete;
    DialogAttributes& operator=(const DialogAttributes&) = delete;

    virtual void DestroyImages();
    // Borrowed images: the look does not delete them.
    virtual void InitImages(Image* background, Image* ok, Image* cancel, Image* radio, Image* checkBox,
                            Image* icon);
    // Images loaded from files (an empty name gives none); the look deletes them.
    virtual void InitImages(const std::u16string& background, const std::u16string& ok,
                            const std::u16string& cancel, const std::u16string& radio,
                            const std::u16string& checkBox, const std::u16string& icon);
    virtual void InitBackImage(Image* background);
    virtual void InitBackImage(const std::u16string& background);
    virtual void InitColors(Color& fore, Color& shadow, Color& border, Color& innerBorder, Color& fifth);
    virtual void InitOtherAttributes(int borderWidth, int textShadowDepth);
    virtual Image* NewImage(const std::u16string& file);

    Font* _textFont;   // not owned
    Font* _titleFont;  // not owned
    SDL_PixelFormat* _pixelFormat; // not owned
    Image* _backgroundImage = nullptr;
    Image* _okImage = nullptr;
    Image* _cancelImage = nullptr;
    Image* _radioImage = nullptr;
    Image* _checkBoxImage = nullptr;
    Image* _iconImage = nullptr;
    Color _foreColor{255, 255, 255, 255};
    Color _shadowColor{0, 0, 0, 255};
    Color _borderColor{255, 255, 255, 255};
    Color _innerBorderColor{0, 0, 0, 255};
    Color _fifthColor{0, 0, 0, 255};
    int _borderWidth = 1;
    int _textShadowDepth = 0;
    // The look loaded the OK, cancel, radio, check-box and icon images (and deletes them).
    bool _imagesOwned = false;
    // The look loaded the background image (with the others or on its own) and deletes it.
    bool _backgroundOwned = false;

private:
    void ReleaseBackground();
};
