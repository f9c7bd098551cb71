/*
 * Fills and empties the image slots of a look and tracks which of them it has to delete. Two flags
 * carry that ownership, one for the background and one for the other five images, because the
 * background can be exchanged alone. Both InitImages versions start with DestroyImages, which
 * clears slots and flags; only the version taking file names raises the flags again.
 */
#include "dialogs/DialogAttributes.h"

#include "graphics/Image.h"

DialogAttributes::DialogAttributes(Font* textFont, Font* titleFont, SDL_PixelFormat* format)
    : Debug(u"Dialog Attributes"), _textFont(textFont), _titleFont(titleFont), _pixelFormat(format)
{
}

// In a destructor the virtual call runs this class's own DestroyImages, not an override's.
DialogAttributes::~DialogAttributes() { DestroyImages(); }

// Deletes what the look loaded itself, each image once, and empties every slot.
void DialogAttributes::DestroyImages()
{
    if (_imagesOwned) {
        for (Image* image : {_okImage, _cancelImage, _radioImage, _checkBoxImage, _iconImage})
            delete image;
    }
    if (_backgroundOwned)
        delete _backgroundImage;
    _backgroundImage = _okImage = _cancelImage = _radioImage = _checkBoxImage = _iconImage = nullptr;
    _imagesOwned = false;
    _backgroundOwned = false;
}

void DialogAttributes::InitImages(Image* background, Image* ok, Image* cancel, Image* radio, Image* checkBox,
                                  Image* icon)
{
    DestroyImages();
    _backgroundImage = background;
    _okImage = ok;
    _cancelImage = cancel;
    _radioImage = radio;
    _checkBoxImage = checkBox;
    _iconImage = icon;
}

void DialogAttributes::InitImages(const std::u16string& background, const std::u16string& ok,
                                  const std::u16string& cancel, const std::u16string& radio,
                                  const std::u16string& checkBox, const std::u16string& icon)
{
    DestroyImages();
    _backgroundImage = NewImage(background);
    _okImage = NewImage(ok);
    _cancelImage = NewImage(cancel);
    _radioImage = NewImage(radio);
    _checkBoxImage = NewImage(checkBox);
    _iconImage = NewImage(icon);
    // Set after the DestroyImages call above, which lowers both flags.
    _imagesOwned = true;
    _backgroundOwned = true;
}

void DialogAttributes::ReleaseBackground()
{
    if (_backgroundOwned)
        delete _backgroundImage;
    _backgroundImage = nullptr;
    _backgroundOwned = false;
}

void DialogAttributes::InitBackImage(Image* background)
{
    // Handing in the current background changes nothing: releasing it first could delete the image
    // and then store its dead pointer.
    if (background == _backgroundImage)
        return;
    ReleaseBackground();
    _backgroundImage = background;
}

void DialogAttributes::InitBackImage(const std::u16string& background)
{
    ReleaseBackground();
    _backgroundImage = NewImage(background);
    _backgroundOwned = true;
}

void DialogAttributes::InitColors(Color& fore, Color& shadow, Color& border, Color& innerBorder, Color& fifth)
{
    _foreColor = fore;
    _shadowColor = shadow;
    _borderColor = border;
    _innerBorderColor = innerBorder;
    _fifthColor = fifth;
}

void DialogAttributes::InitOtherAttributes(int borderWidth, int textShadowDepth)
{
    _borderWidth = borderWidth;
    _textShadowDepth = textShadowDepth;
}

Image* DialogAttributes::NewImage(const std::u16string& file)
{
    // An empty name leaves the slot null. Deleting null does nothing, so the owned flags can be
    // raised regardless.
    if (file.empty())
        return nullptr;
    return new Image(file, nullptr);
}
