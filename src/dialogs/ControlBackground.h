#pragma once
// The look of a resizable dialog: its tile image (cut into a grid of tiles for the frame), the
// fill colour, the header and footer bands, the drop shadow and the fade times. No item.
#include "core/Color.h"
#include "core/FrPoint.h"
#include "dialogs/Control.h"

class ControlBackground : public Control {
public:
    ControlBackground();
    ~ControlBackground() override;

    void AddTo(CastMemberDialog* dialog) override;
    int GetH() override;
    int GetW() override;
    bool Load(ConfigFile* config, const std::u16string& section) override;

    Image* GetImage() const { return _image; }
    int GetTileW() const { return FrameW(_image); }
    int GetTileH() const { return FrameH(_image); }
    int GetTileCols() const { return _tileCols; }
    int GetTileRows() const { return _tileRows; }
    int GetHeaderHeight() const { return _headerHeight; }
    int GetFooterHeight() const { return _footerHeight; }
    const Color& GetFillColor() const { return _fillColor; }
    int GetDimAlpha() const { return _dimAlpha; }
    int GetFadeTime() const { return _fadeTime; }
    int GetFadeIn() const { return _fadeIn; }
    int GetFadeOut() const { return _fadeOut; }
    const FrPoint& GetShadowOffset() const { return _shadowOffset; }
    const Color& GetShadowColor() const { return _shadowColor; }

private:
    Image* _image = nullptr; // owned
    int _dimAlpha = 160;
    int _headerHeight = 1;
    int _footerHeight = 0;
    int _fadeTime = 1;
    int _fadeIn = 1;
    int _fadeOut = 1;
    FrPoint _shadowOffset{7, 7};
    Color _shadowColor{0, 0, 0, 255};
    int _tileRows = 1;
    int _tileCols = 1;
    Color _fillColor{2, 5, 9, 255};
};
