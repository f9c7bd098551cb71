#pragma once
// One line of text in a TrueType font with a solid shadow, an optional drop shadow and a
// highlight colour. A highlight colour that differs from the normal one makes it a text button:
// it lights up while pressed or under the pointer and reports clicks to a ButtonListener.
#include <memory>
#include <string>

#include "core/Color.h"
#include "core/Dimension.h"
#include "sprites/CastMember.h"

class ButtonListener;
class Canvas;
class Cast;
class Font;
class Receiver;
class Rectangle;
class TextSurface;

class CastMemberText : public CastMember {
public:
    CastMemberText();
    CastMemberText(Cast* cast, const std::u16string& text, Font* font, Color normal, Color highlight, Color shadow,
                   int width, int x, int y, int priority);
    ~CastMemberText() override;

    virtual void Init(const std::u16string& text, Font* font, Color normal, Color highlight, Color shadow, int width);
    virtual void SetExtraShadow(bool extra);
    virtual void SetNoShadow(bool none);
    virtual void SetColor(Color color);
    virtual void SetColor2(Color color);
    virtual void SetColorBoth(Color color);
    virtual void SetShadowColor(Color color);
    // 1 left, 2 centred, 3 right; the flag has no effect.
    virtual void Justify(int justification, bool flag = false);
    virtual int JustifyOffset();
    virtual void SetShadowDist(int distance);
    virtual void SetFont(Font* font);
    virtual void SetText(const std::u16string& text);
    virtual void SetTextNumber(int number, bool grouped);
    virtual std::u16string GetText();
    virtual Font* GetFont();
    virtual void RefreshSurface1();
    virtual void RefreshSurface1Hi();
    virtual void RefreshSurface2();
    virtual void SetButtonListener(ButtonListener* listener);
    virtual void CheckDropShadow();
    // Width of the normal rendering.
    virtual int GetActualWidth();

    int GetClassMemberType() override;
    void OnMouseEnter(int x, int y) override;
    void OnMouseExit(int x, int y) override;
    void OnMouseDown(int x, int y, int button) override;
    void OnMouseUp(int x, int y, int button) override;
    void OnMouseOver(int x, int y, bool over) override;
    bool Clicked(Receiver* receiver, int button) override;
    void Paint(Canvas* canvas, Rectangle* clip) override;
    void OnAlpha(int alpha) override;

    // Size of the rendered text, justification and shadow distance as stored.
    const Dimension& GetTextSize() const { return _textSize; }
    int GetJustify() const { return _justify; }
    int GetShadowDist() const { return _shadowDist; }

private:
    void Reset();
    void ApplySize();
    void ShowRendering(TextSurface* rendering);
    std::unique_ptr<TextSurface> Render(Color& color);

    std::u16string _text;
    Dimension _textSize;
    int _justify = 1;
    int _shadowDist = 1;
    Font* _font = nullptr;
    int _boxWidth = 1;
    Color _color;
    Color _color2;
    Color _textShadowColor;
    ButtonListener* _buttonListener = nullptr;
    bool _extraShadow = false;
    bool _noShadow = false;
    std::unique_ptr<TextSurface> _surface1;
    std::unique_ptr<TextSurface> _surface1Hi;
    std::unique_ptr<TextSurface> _surface2;
    TextSurface* _shown = nullptr;
};
