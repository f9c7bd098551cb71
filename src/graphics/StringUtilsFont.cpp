// The font word-wrap of StringUtils: declared in core, defined here with the fonts it measures.
#include "core/StringUtils.h"

#include "graphics/Font.h"

void StringUtils::WordWrap(const std::u16string& text, std::vector<std::u16string>& lines, int width, Font* font) {
    WordWrap(text, lines, width, [font](const std::u16string& token) { return font ? font->TextDim(token).width : 0; });
}
