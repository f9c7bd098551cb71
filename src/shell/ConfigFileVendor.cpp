/*
 * Reads the distributor's id, the connection switch and two optional link buttons. The constructor
 * does all the reading; ReadLink builds each button completely or answers null, so a Link that
 * exists has a parsed position and a picture with a canvas. Place later turns that position into
 * pixels for a given screen size.
 */
#include "shell/ConfigFileVendor.h"

#include <vector>

#include "core/NumberConvert.h"
#include "core/StringUtils.h"
#include "graphics/Canvas.h"
#include "graphics/Image.h"

namespace {

// Accepts blanks around an optional sign and at least one digit, and nothing else: " -12 " gives
// -12, while "", "+", "1.5" and "12px" fail. The output is written only on success.
bool ParseInt(const std::u16string& text, int& out) {
    const std::u16string t = StringUtils::Trim(text);
    size_t i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) ++i;
    if (i == t.size()) return false;
    for (size_t j = i; j < t.size(); ++j)
        if (t[j] < u'0' || t[j] > u'9') return false;
    out = NumberConvert::TruncateToInt(static_cast<double>(MultiType(t)));
    return true;
}

} // namespace

bool ConfigFileVendor::RelPos::Parse(const std::u16string& text, RelPos& out) {
    std::vector<std::u16string> parts;
    StringUtils::SplitString(text, u",", parts, false);
    if (parts.size() != 3) return false;
    std::u16string anchor = StringUtils::Trim(parts[0]);
    StringUtils::ToLower(anchor);
    struct Anchor {
        const char16_t* name;
        int h, v;
    };
    static const Anchor anchors[] = {
        {u"topleft", -1, -1}, {u"top", 0, -1},   {u"topright", 1, -1},   {u"left", -1, 0},   {u"center", 0, 0},
        {u"right", 1, 0},     {u"bottomleft", -1, 1}, {u"bottom", 0, 1}, {u"bottomright", 1, 1},
    };
    // Filled in a local so that a failure in the second number cannot leave the caller with half a
    // position.
    RelPos result;
    bool known = false;
    for (const Anchor& a : anchors) {
        if (anchor == a.name) {
            result.horizontal = a.h;
            result.vertical = a.v;
            known = true;
        }
    }
    if (!known || !ParseInt(parts[1], result.dx) || !ParseInt(parts[2], result.dy)) return false;
    out = result;
    return true;
}

// Example for a 100 x 40 button on an 800 x 600 screen with "topright,10,20": x = 800 - 100 - 10 =
// 690 and y = 20. With "center,10,20" it is x = 350 + 10 = 360 and y = 280 + 20 = 300.
FrPoint ConfigFileVendor::RelPos::Place(int w, int h, int screenW, int screenH) const {
    auto axis = [](int side, int size, int screen, int offset) {
        if (side < 0) return offset;
        if (side > 0) return screen - size - offset;
        return (screen - size) / 2 + offset;
    };
    return FrPoint(axis(horizontal, w, screenW, dx), axis(vertical, h, screenH, dy));
}

ConfigFileVendor::ConfigFileVendor(const std::u16string& path) : ConfigFile(path) {
    _typeName = u"ConfigFileVendor";
    SetName(u"ConfigFileVendor");
    // Trimmed, so a name made only of blanks counts as no id.
    _vendorId = StringUtils::Trim(Value(u"vendor", u"name", std::u16string()).Text());
    _canConnect = static_cast<double>(Value(u"vendor", u"canConnect", 1.0)) != 0.0;
    _hostLink = ReadLink(u"hostlink");
    _distLink = ReadLink(u"distlink");
}

ConfigFileVendor::~ConfigFileVendor() = default;

std::unique_ptr<ConfigFileVendor::Link> ConfigFileVendor::ReadLink(const std::u16string& section) {
    // A section without keys means the button is not wanted, so nothing is logged; the failures
    // further down are.
    if (GetKeysInSection(section).empty()) return nullptr;
    auto link = std::make_unique<Link>();
    link->url = StringUtils::Trim(Value(section, u"url", u"").Text());
    const std::u16string relPos = Value(section, u"relpos", u"NoDefault").Text();
    link->shadow = ValueAsPoint(section, u"shadow", FrPoint(0, 0));
    link->useColorKey = static_cast<double>(Value(section, u"imgusecolorkey", u"0")) != 0.0;
    link->perPixel = NumberConvert::TruncateToInt(static_cast<double>(Value(section, u"imgperpixel", u"0")));
    link->perPixelAccuracy = static_cast<double>(Value(section, u"imgperpixelaccuracy", u"0")) != 0.0;
    if (!RelPos::Parse(relPos, link->relPos)) {
        DebugVar2(0, u"[%s] relpos \"%s\" is not <anchor>,<dx>,<dy>: no button", section, relPos);
        return nullptr;
    }
    // The link takes ownership of the new picture, cut as four frames in one row. A later return
    // of null frees it with the link.
    link->image.reset(NewImage(section, u"img", link->perPixel != 0, 4, 1));
    // An image object alone is not enough: it must also have a canvas.
    if (!link->image || !link->image->GetCanvas()) {
        DebugVar2(0, u"[%s] has no usable picture: no button", section);
        return nullptr;
    }
    return link;
}
