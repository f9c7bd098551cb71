#pragma once
// Draws edit texts with the bundled TrueType font (DejaVu Sans): the text at the field's font
// height, in its colour, wrapped and aligned as the field asks, clipped to the field.
//
// The font file: $ORVEX_SWF_FONT when set, else "fonts/DejaVuSans.ttf" under the working
// folder (the game's data), else the system's DejaVu Sans. Without a font texts are not drawn.
#include <map>
#include <string>

#include "platform/swf/SwfTypes.h"

struct _TTF_Font;

namespace swf {

class Renderer;

class TextRenderer {
public:
    TextRenderer() = default;
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // toPixels maps the field's twips to window pixels (scale and translation are used).
    void Draw(Renderer& target, const EditText& field, const std::string& text, const Matrix& toPixels,
              const ColorTransform& cx);

    // The font file found ("" when none).
    static std::string FontPath();
    // HTML text as plain lines: tags dropped (a line ends at <br> and </p>), entities decoded.
    static std::string StripHtml(const std::string& html);

private:
    _TTF_Font* FontOfSize(int pixels);

    std::map<int, _TTF_Font*> _fonts; // by pixel size; null when the size failed to open
};

} // namespace swf
