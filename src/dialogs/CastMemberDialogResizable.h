#pragma once
// A dialog built entirely from a description section: it reads its layout options, adds its
// controls, wraps its body text, sizes itself to text, buttons and items in whole tiles of its
// background control's tile image, paints the tiled frame into the picture it then shows,
// places the text lines, pins the items, bakes labels, animations and text into the picture
// when asked, and steps its animation controls.
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/FrPoint.h"
#include "dialogs/CastMemberDialogImage.h"

class ControlBackground;

class CastMemberDialogResizable : public CastMemberDialogImage {
public:
    static constexpr int kMemberType = 9;
    // A side margin not given yet.
    static constexpr int kMarginUnset = -999;
    // The largest width and height a dialog takes, whatever its description asks.
    static constexpr int kMaxSide = 8192;

    CastMemberDialogResizable(ConfigFile* config, Cast* cast, int id, DialogAttributes* look,
                              DialogListener* listener);
    ~CastMemberDialogResizable() override;

    int GetClassMemberType() override;
    int GetH() override;
    void Animate(unsigned now) override;
    void MouseDownOutsideOfDialog(int x, int y, int button) override;

    virtual FrPoint GetCfgPos();
    virtual void HandleButtonClicked(int a, int b);
    virtual void Init(ConfigFile* config, const std::u16string& section);
    // Lines separated by "<BR>"; "<H>", "<B>", "<U>" and "<I>" pairs pick the header font or a style.
    virtual void SetHTMLText(std::u16string text, std::u16string link, Color color, FrPoint ignored, Font* font,
                             Font* headerFont);
    virtual void SetInactive(int id, bool inactive);
    virtual DialogItem* GetTextItem(int index);
    virtual int AddTextBlock(int x, int y, int width);
    virtual void CalculateButtonDims(int& w, int& h);
    virtual void CalculateDialogDims(int& w, int& h, int& textY, int& buttonY, int header, int footer);
    virtual void CalculateTextDims(int& w, int& h, int shortestFullLine);
    virtual int GetHeaderHeight();
    virtual void LoadConfigOptions(ConfigFile* config, const std::u16string& section);
    virtual void PaintBackground(Canvas* canvas, int w, int h, int header, int footer);
    virtual void PaintEdges(Canvas* canvas, int w, int h, int header, int footer);
    virtual void PaintCorners(Canvas* canvas, int w, int h, int header, int footer);
    virtual void PaintExtras(Canvas* canvas);
    virtual int RepositionControls(int buttonY, int w);
    virtual bool UsesTiles();
    virtual void RemoveElementFromTextItems(DialogItem* item);

    // Shows the dialog as its cast's child dialog at its background control's position, without
    // standard buttons or auto-close: how a dialog opens another over itself.
    void ShowChildAtBackground();

    // --- what the description gave
    const std::u16string& GetSectionName() const { return _sectionName; }
    const std::u16string& GetControlsSection() const { return _controlsSection; }
    const std::u16string& GetText() const { return _text; }
    const std::vector<DialogItem*>& GetTextItems() const { return _textItems; }
    int GetTextWidth() const { return _textWidth; }
    int GetTextHeight() const { return _textHeight; }
    int GetOrientation() const { return _orientation; }
    int GetButtonSpacing() const { return _buttonSpacing; }
    int GetMargin() const { return _margin; }
    int GetMarginLeft() const { return _left; }
    int GetMarginRight() const { return _right; }
    int GetMarginTop() const { return _top; }
    int GetMarginBottom() const { return _bottom; }
    int GetMaxLines() const { return _maxLines; }
    int GetShortestFullLine() const { return _shortestFullLine; }
    const FrPoint& GetMinSize() const { return _minSize; }
    int GetHorizontalSlack() const { return _hSlack; }
    int GetVerticalSlack() const { return _vSlack; }
    int GetJustification() const { return _justification; }
    int GetXOffset() const { return _xOffset; }
    Image* GetFrameImage() const { return _frameImage; }
    Font* GetFont() const { return _font; }

protected:
    ControlBackground* Background();
    // The body text's font: the description's, else the framework's default.
    Font* TextFont();
    // The background's tile image, one tile's size and the tiles across and down.
    struct TileSheet {
        Image* image = nullptr;
        int w = 0, h = 0, cols = 0, rows = 0;
    };
    // False without a background image or with a tile smaller than a pixel.
    bool GetTileSheet(TileSheet& sheet);
    // Draws one tile of the sheet at (x, y).
    void Tile(Canvas* canvas, const TileSheet& sheet, int column, int row, int x, int y);

    std::vector<DialogItem*> _textItems; // the dialog's items
    std::u16string _sectionName;
    std::u16string _controlsSection{u"NoDefault"};
    FrPoint _position{-1, -1};
    // "text" as written ("0" for none) and the body text it gives, wrapped in place by the layout.
    std::u16string _textValue{u"NoDefault"};
    std::u16string _text;
    Image* _frameImage = nullptr; // owned; also the dialog's background image
    int _textWidth = 0, _textHeight = 0;
    int _orientation = 2;
    int _buttonSpacing = 8;
    Font* _font = nullptr; // owned unless registered
    Color _fontColor{128, 128, 128, 255};
    int _vSlack = 0;
    int _justification = 2;
    int _textCombine = 0;
    int _margin = 20, _left = 20, _right = 20, _top = 20, _bottom = 20;
    int _maxLines = 10;
    FrPoint _minSize{100, 40};
    int _shortestFullLine = 200;
    int _xOffset = 0;
    int _hSlack = 0;
    int _shadowDepth = 2;
    Color _textShadowCol{0, 0, 0, 255};
    FrPoint _textOffset{0, 0};
};
