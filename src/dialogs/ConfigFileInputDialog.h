#pragma once
// What the descriptions of the dialogs with text inputs share (log-in, tell-a-friend): the body
// text ([bodytext]), the section of a text input, the section of the label beside it, and the
// pictures and places of the OK and cancel buttons ([okbutton], [cancelbutton]), kept for an
// owner.
#include <string>

#include "core/Color.h"
#include "core/ConfigFile.h"
#include "core/Dimension.h"
#include "core/FrPoint.h"

class Font;
class Image;

class ConfigFileInputDialog : public ConfigFile {
public:
    ~ConfigFileInputDialog() override;

    struct Body {
        FrPoint pos;
        Dimension dim;
        int justify = 0;
        Font* font = nullptr; // owned unless registered
        Color color{0, 0, 0, 255};
        Color shadowColor{0, 0, 0, 255};
        int shadowDepth = 0;
    };
    struct Input {
        FrPoint pos;
        Dimension dim;
        int limit = 0;
        Font* font = nullptr; // owned unless registered
        Color color{0, 0, 0, 255};
        Color backColor{0, 0, 0, 255};
    };
    struct Label {
        FrPoint pos;
        int width = 0;
        Font* font = nullptr; // owned unless registered
        Color color{0, 0, 0, 255};
        Color shadowColor{0, 0, 0, 255};
    };

    Body _bodyText;            // [bodytext]
    Image* _okImage = nullptr; // owned
    FrPoint _okPos;
    Image* _cancelImage = nullptr; // owned
    FrPoint _cancelPos;

protected:
    ConfigFileInputDialog(const std::u16string& file, ConfigFile* parent, bool yield);

    // [bodytext] (pos, dim, justify, the font, col, shadowcol and shadowdepth), then the
    // buttons' img or imgname and pos.
    void ReadBodyAndButtons();
    // pos, dim, limit, the font, col and backcol.
    Input ReadInput(const std::u16string& section);
    // pos, width, the font, col and shadowcol.
    Label ReadLabel(const std::u16string& section);
};
