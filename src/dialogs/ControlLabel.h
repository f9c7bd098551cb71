#pragma once
// A text, and the text settings that check boxes, radio buttons, radio sets, inputs and text
// boxes share. Justification, font, colour and shadow default to the theme's [controllabel].
#include <string>

#include "core/Color.h"
#include "core/Dimension.h"
#include "dialogs/Control.h"

class Font;

class ControlLabel : public Control {
public:
    ControlLabel();
    explicit ControlLabel(int type);
    ~ControlLabel() override;

    void AddTo(CastMemberDialog* dialog) override;
    int GetH() override;
    int GetW() override;
    bool Load(ConfigFile* config, const std::u16string& section) override;

    const std::u16string& GetText() const { return _text; }
    const Dimension& GetSize() const { return _size; }
    int GetJustification() const { return _justification; }
    Font* GetFont() const { return _font; }
    const Color& GetColor() const { return _color; }
    int GetShadowDepth() const { return _shadowDepth; }
    const Color& GetShadowColor() const { return _shadowColor; }

protected:
    // Size of a text in the label's font; 0 x 0 without one.
    Dimension Measure(const std::u16string& text) const;
    // Takes a font read from a configuration (null keeps the current one).
    void TakeFont(Font* font);
    // Reads the text settings of a section, each defaulting to the current value.
    void ReadTextKeys(ConfigFile* config, const std::u16string& section);
    // Applies the item's shadow depth and text after the dialog made it.
    void FinishItem();

    std::u16string _text = u" ";
    Dimension _size{40, 15};
    int _justification = 2;
    Font* _font = nullptr; // owned unless registered
    Color _color{0, 0, 0, 255};
    int _shadowDepth = 2;
    Color _shadowColor{0, 0, 0, 255};
};
