/*
 * Setters store a value and, where they take a redraw flag, rebuild the picture when it is set. To
 * change several settings, pass false for the early ones and true for the last, which renders once
 * with the final values.
 */
#pragma once
// An image sprite whose picture is rendered from a text: one line or word-wrapped to a width,
// placed left, centred or right, with extra pixels between characters.
#include <string>

#include "core/Color.h"
#include "core/Dimension.h"
#include "sprites/CastMemberImage.h"

class Font;
class ImageResource;

class CastMemberTextImage : public CastMemberImage {
public:
    CastMemberTextImage();
    CastMemberTextImage(Cast* cast, const std::u16string& text, Font* font, Color color, int x, int y, int priority,
                        int width, int spacing);
    CastMemberTextImage(const std::u16string& animationFile, ConfigFile* config, CueListener* listener,
                        RemoveListener* removeListener);
    ~CastMemberTextImage() override;

    int GetClassMemberType() override;
    void SetDropShadow(int dx, int dy, Color color, int alpha) override;
    void Init(const std::u16string& text, Font* font, Color color, int width, int spacing) override;
    void TrySetText() override;
    void TrySetSpacing() override;
    void Justify(int justification, bool redraw) override;

    // Rebuilds the picture from the stored settings; without an open font it logs and changes
    // nothing.
    virtual void CreateImage();
    virtual Color GetColor();
    virtual Font* GetFont();
    virtual std::u16string GetText();
    virtual void SetAutoSize(bool on);
    virtual void SetColor(Color color, bool redraw);
    virtual void SetFont(Font* font);
    // resetSize clears the member's width and height before rendering; otherwise the new text is
    // justified within the current width.
    virtual void SetText(const std::u16string& text, bool resetSize);
    virtual void SetTextNumber(int value, bool formatted);
    virtual int GetTextW();
    virtual void SetSpacing(int spacing, bool redraw);
    virtual void SetWrap(bool on);

    int GetJustification() const { return _justification; }
    int GetSpacing() const { return _spacing; }
    bool GetAutoSize() const { return _autoSize; }
    const Dimension& GetTextSize() const { return _textSize; }

protected:
    std::u16string _text;
    // Borrowed, not deleted by the destructor.
    Font* _font = nullptr;
    Color _color;
    // Box width in pixels and the limit for word wrap.
    int _width = 0;
    int _spacing = 0;
    // 2 centres, 3 aligns right, other values align left.
    int _justification = 2;
    bool _wrap = false;
    // When false, CreateImage sets the member's width back to _width.
    bool _autoSize = true;
    Dimension _textSize;
    // Owned by the member's image once handed over.
    ImageResource* _textResource = nullptr;

private:
    void Defaults();
    bool FontUsable();
    Dimension MeasureLine(const std::u16string& text);
};
