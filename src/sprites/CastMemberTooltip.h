#pragma once
// The framed text box shown beside the pointer while it rests on a sprite or dialog item with a
// tooltip configuration: background, one-pixel border and lines of text, faded in and out.
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/Dimension.h"
#include "sprites/CastMemberImage.h"

class ConfigFile;
class Font;

class CastMemberTooltip : public CastMemberImage {
public:
    CastMemberTooltip();
    // Settings from the file of that name when given, else from config (not owned).
    CastMemberTooltip(Cast* cast, const std::u16string& configName, int x, int y, int priority, ConfigFile* config);
    // One line of text; the tooltip takes ownership of the font.
    CastMemberTooltip(Cast* cast, const std::u16string& text, Font* font, Color fontColor, int x, int y,
                      int priority, int spacing, int verticalSpacing);
    ~CastMemberTooltip() override;

    // Makes hovering over a member with a tooltip configuration show one of these.
    static void RegisterHooks();

    int GetClassMemberType() override;
    void SetDropShadow(int dx, int dy, Color color, int alpha) override;

    virtual void CreateImage();
    virtual Color GetColorBackground();
    virtual Color GetColorBorders();
    virtual Color GetColorFont();
    virtual Font* GetFont();
    virtual std::u16string GetTextLine(int index);
    virtual int GetTextLinesCount();
    virtual int GetTextW();
    virtual int GetTextH();
    virtual int GetSpacing();
    virtual int GetSpacingVert();
    virtual int GetFadeOutSpeed();
    virtual int GetFadeInSpeed();
    virtual int GetFadeAlphaMax();
    virtual void SetColorBackground(Color color, bool redraw);
    virtual void SetColorBorders(Color color, bool redraw);
    virtual void SetColorFont(Color color, bool redraw);
    virtual void SetFont(Font* font);
    virtual void SetSpacing(int spacing, bool redraw);
    virtual void SetSpacingVert(int spacing, bool redraw);
    virtual void SetFadeOutSpeed(int ms);
    virtual void SetFadeInSpeed(int ms);
    virtual void SetFadeAlphaMax(int alpha);
    virtual void MoveWithOffsets(int x, int y);
    virtual void SetTextLine(const std::u16string& text, int index);
    virtual void SetTextLinesCount(int count);

    int GetBoxW() const { return _boxW; }
    int GetBoxH() const { return _boxH; }
    int GetAlignment() const { return _alignment; }

private:
    void Defaults();
    void LoadFromConfig(ConfigFile* config);
    void Init();
    using CastMemberImage::Init;

    Color _backColor;
    Color _bordersColor;
    Color _fontColor;
    Font* _font = nullptr;
    std::vector<std::u16string> _lines;
    Dimension _textSize;
    int _boxW = 0, _boxH = 0;
    int _spacing = 0;
    int _spacingVert = 0;
    int _fadeIn = 250;
    int _fadeOut = 250;
    int _fadeAlphaMax = 255;
    int _alignment = 2;
    int _marginLeft = 5, _marginRight = 5, _marginTop = 5, _marginBottom = 5;
    int _cursorOffsetX = 5, _cursorOffsetY = 5;
};
