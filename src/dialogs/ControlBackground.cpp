/*
 * Reads a dialog's frame image, colours, shadow and fade times from a section. Load fills the
 * fields and has to run before AddTo, which hands the shadow and fade times to the dialog without
 * making an item. The image, tile grid, fill colour and bands stay here for callers to fetch
 * through the getters.
 */
#include "dialogs/ControlBackground.h"

#include <algorithm>

#include "core/ConfigFile.h"
#include "core/FileLimits.h"
#include "dialogs/CastMemberDialog.h"
#include "graphics/Image.h"
#include "graphics/ImageResource.h"

namespace {

// The drop shadow's alpha of a described dialog.
constexpr int kShadowAlpha = 64;

} // namespace

ControlBackground::ControlBackground() : Control(TYPE_BACKGROUND) {}
ControlBackground::~ControlBackground() { delete _image; }

bool ControlBackground::Load(ConfigFile* config, const std::u16string& section)
{
    Control::Load(config, section);
    _tileCols = ReadInt(config, section, u"tilecols", 1);
    _tileRows = ReadInt(config, section, u"tilerows", 1);
    const bool perPixel = ReadFlag(config, section, u"perpixel", false);
    // A name in the image index wins over the file keys, and "img" wins over "tileimage". The old
    // image is deleted once a new one is in hand, so a reload that finds none keeps the old image.
    if (Image* named = IndexImage(config, section, u"imgname")) {
        delete _image;
        _image = named;
    } else {
        Image* image = NewImage(config, nullptr, section, u"img", perPixel, _tileCols, _tileRows);
        if (!image)
            image = NewImage(config, nullptr, section, u"tileimage", perPixel, _tileCols, _tileRows);
        if (image) {
            delete _image;
            _image = image;
        }
    }
    _fillColor = config->ValueAsColor(section, u"fillcolor", Color(2, 5, 9, 255));
    // A keyed tile image shows its key colour where no tile lies.
    if (_image) {
        Canvas* sheet = _image->GetImageResource() ? static_cast<Canvas*>(_image->GetImageResource()) : _image->GetCanvas();
        // The key colour comes from the top left pixel and replaces "fillcolor", with its alpha
        // forced to 255.
        if (sheet && sheet->HasColorKey()) {
            const Color key = sheet->GetPixel(0, 0);
            _fillColor = Color(key.GetR(), key.GetG(), key.GetB(), 255);
        }
    }
    _dimAlpha = ReadInt(config, section, u"dimalpha", 160);
    _shadowOffset = config->ValueAsPoint(section, u"shadow", FrPoint(7, 7));
    _shadowColor = config->ValueAsColor(section, u"shadowcol", Color(0, 0, 0, 255));
    const int fadeTime = ReadInt(config, section, u"fadetime", -1);
    // A value of -1 counts as not given. With fadetime 300 and fadeouttime 500 the fade in is 300
    // and the fade out 500; with no keys both end as 1, the least allowed. _fadeTime ends equal to
    // _fadeIn.
    _fadeTime = _fadeIn = _fadeOut = fadeTime;
    const int fadeIn = ReadInt(config, section, u"fadeintime", -1);
    const int fadeOut = ReadInt(config, section, u"fadeouttime", -1);
    if (fadeIn != -1)
        _fadeIn = fadeIn;
    if (fadeOut != -1)
        _fadeOut = fadeOut;
    _fadeIn = std::max(1, _fadeIn);
    _fadeOut = std::max(1, _fadeOut);
    _fadeTime = _fadeIn;
    // Both take part in the resizable dialog's sums.
    _headerHeight = FileLimits::Extent(ReadInt(config, section, u"headerheight", 1), config->GetFileName(),
                                       u"[" + section + u"] headerheight");
    _footerHeight = FileLimits::Extent(ReadInt(config, section, u"footerheight", 0), config->GetFileName(),
                                       u"[" + section + u"] footerheight");
    return _image != nullptr;
}

void ControlBackground::AddTo(CastMemberDialog* dialog)
{
    if (!dialog)
        return;
    dialog->SetDropShadow(_shadowOffset.x, _shadowOffset.y, _shadowColor, kShadowAlpha);
    dialog->SetFadeInTime(_fadeIn);
    dialog->SetFadeOutTime(_fadeOut);
}

int ControlBackground::GetW() { return FrameW(_image); }
int ControlBackground::GetH() { return FrameH(_image); }
