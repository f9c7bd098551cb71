// The image and font hooks of ConfigFile: declared in core, defined here with the images,
// grids and fonts they make.
#include "core/ConfigFile.h"

#include <SDL/SDL.h>

#include <vector>

#include "core/NumberConvert.h"
#include "core/StringUtils.h"
#include "graphics/Canvas.h"
#include "graphics/Font.h"
#include "graphics/Image.h"
#include "graphics/ImageResource.h"
#include "graphics/ImageResources.h"

// An image value: "path[,columns[,rows]][,perpixel|opaque|rle]...". The counts are read as
// numbers wherever present, so an option in their place counts as 0.
ImageResource* ConfigFile::NewImageResource(const std::u16string& section, const std::u16string& key) {
    // Null means the key is missing, its value is empty or the path before the first comma is
    // empty.
    std::u16string value = Find(section, key);
    if (value == kDoesNotExist || value.empty()) return nullptr;
    std::vector<std::u16string> items;
    StringUtils::SplitString(value, u",", items, false);
    if (items.empty() || items[0].empty()) return nullptr;
    // A missing count is 1, so "tiles.png" is a 1 by 1 grid and "tiles.png,4,2" has 4 columns and
    // 2 rows.
    int columns = items.size() > 1 ? Wtoi(items[1]) : 1;
    int rows = items.size() > 2 ? Wtoi(items[2]) : 1;
    bool perPixel = false, colorKey = true, rle = false;
    // Starts right after the path and not after the counts, so in "tiles.png,4,rle" the option is
    // still seen although it also fills the place of the rows. Numbers match no option and pass
    // through. The match is exact, including case.
    for (size_t i = 1; i < items.size(); ++i) {
        if (items[i] == u"perpixel") perPixel = true;
        else if (items[i] == u"opaque") colorKey = false;
        else if (items[i] == u"rle") rle = true;
    }
    return new ImageResource(items[0], columns, rows, perPixel ? Canvas::PerPixelFormat() : nullptr, colorKey, rle);
}

Image* ConfigFile::NewImage(const std::u16string& section, const std::u16string& key, bool perPixel, int frames,
                            int rows) {
    std::u16string file = Value(section, key, u"");
    if (file.empty()) return nullptr;
    if (_yield) SDL_Delay(1);
    SDL_PixelFormat* format = perPixel ? Canvas::PerPixelFormat() : nullptr;
    // Below two frames the picture is loaded whole and rows is ignored.
    if (frames < 2) return new Image(file, format);
    auto* resource = new ImageResource(file, frames, rows, format, true, false);
    // This resource is made for the one image. The mark lets the image's destructor delete it; the
    // constructor's allowDelete argument only ever sets the mark, so false below does not take it
    // back.
    resource->AllowImageDelete(true);
    return new Image(resource, 0, 0, false, false);
}

// The file key wins. The named resource is tried only when there is no file key or it gives no
// image.
Image* ConfigFile::SmartNewImage(const std::u16string& section, const std::u16string& resourceKey,
                                 const std::u16string& fileKey, bool perPixel, int frames, int rows) {
    if (!fileKey.empty()) {
        if (Image* image = NewImage(section, fileKey, perPixel, frames, rows)) return image;
    }
    std::u16string name = Value(section, resourceKey, u"");
    if (name.empty()) return nullptr;
    ImageResource* resource = ImageResources::Get(name);
    if (!resource) return nullptr;
    // The resource comes from the registry and may serve other images, so it is not marked for
    // deletion with this one.
    auto* image = new Image(resource, 0, 0, false, false);
    image->UseTransparency(resource->HasTransparency(), false);
    return image;
}

Font* ConfigFile::GetFont(const std::u16string& section) {
    // A registered font takes precedence; otherwise each call builds a new Font from the section's
    // own keys.
    if (Font* font = RegisteredFont(section)) return font;
    return NewFont(section, u"font", u"fontsize", u"fontstyle");
}

Font* ConfigFile::NewFont(const std::u16string& section, const std::u16string& fontKey,
                          const std::u16string& sizeKey, const std::u16string& styleKey) {
    const std::u16string file = Value(section, fontKey, std::u16string()).Text();
    // Size and style are read as fractional numbers and cut to whole ones, so 12.9 gives 12. A
    // size above Font::kMaxSize is lowered later, in Font::Init.
    const int size = NumberConvert::TruncateToInt(Value(section, sizeKey, 16.0));
    const int style = NumberConvert::TruncateToInt(Value(section, styleKey, 0.0));
    if (file.empty()) return nullptr;
    if (_yield) SDL_Delay(1);
    // The result is not null even when the file cannot be opened: the font then has no face, which
    // IsOpen tells.
    return new Font(file, size, style);
}

Font* ConfigFile::RegisteredFont(const std::u16string& section) {
    return GetRegisteredFont(Value(section, u"RegisteredFont", std::u16string()).Text());
}

void ConfigFile::DeleteFont(Font* font) { delete font; }
