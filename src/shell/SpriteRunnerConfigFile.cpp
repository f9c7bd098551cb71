/*
 * Reads the whole splash description in the constructor, so that later users only look at finished
 * fields. Number and Decimal turn the text values into numbers, each call bringing the default for
 * its key. The subtitle style is read only when its font size is not 0, and the animation entries
 * are collected into an owned vector whose indices serve as sprite numbers.
 */
#include "shell/SpriteRunnerConfigFile.h"

#include "core/Format.h"
#include "core/NumberConvert.h"
#include "graphics/Font.h"

SpriteRunnerConfigFile::SpriteRunnerConfigFile(const std::u16string& path) : ConfigFile(path, nullptr) {
    _typeName = u"SpriteRunnerConfigFile";
    SetName(u"SpriteRunnerConfigFile");
    _background = Value(u"main", u"background", u"NoDefault").Text();
    _seconds = Number(u"main", u"seconds", u"60");
    _frameMillis = Number(u"main", u"framemillis", u"500");
    _bgOffset = Number(u"main", u"bgoffset", u"0");
    _bgColor = ValueAsColor(u"main", u"bgcolor", Color(0, 0, 0, 255));

    // The size acts as the switch for the section: at 0 the other subtitle keys are not read,
    // their fields keep the initial values of the class and the font stays null.
    _subtitleFontSize = Number(u"subtitle", u"fontsize", u"0");
    if (_subtitleFontSize != 0) {
        _subtitlePos = ValueAsPoint(u"subtitle", u"pos", FrPoint(0, 0));
        _subtitleShadow = ValueAsPoint(u"subtitle", u"shadow", FrPoint(0, 0));
        _subtitleCol = ValueAsColor(u"subtitle", u"col", Color(0, 0, 0, 255));
        _subtitleShadowCol = ValueAsColor(u"subtitle", u"shadowcol", Color(0, 0, 0, 255));
        _subtitleJustify = Number(u"subtitle", u"justify", u"NoDefault");
        _subtitleWidth = Number(u"subtitle", u"width", u"NoDefault");
        _subtitleFontName = Value(u"subtitle", u"font", u"NoDefault").Text();
        _subtitleFontStyle = Number(u"subtitle", u"fontstyle", u"NoDefault");
        _subtitleFont = new Font(_subtitleFontName, _subtitleFontSize, _subtitleFontStyle);
    }

    // Each entry is a sprite with its picture: a count beyond any splash is cut, as the menu's is.
    _num = Number(u"animations", u"num", u"0");
    // Only the upper end needs a cut; a negative count simply gives the loop nothing to do.
    if (_num > kMaxAnimations) {
        DebugVar2(-1, u"%s: [animations] num=%d cut to %d", path, _num, kMaxAnimations);
        _num = kMaxAnimations;
    }
    for (int i = 0; i < _num; ++i) {
        // Builds the numbered key of an entry: for i = 3, "img" gives "anim3img".
        auto key = [i](const char16_t* what) { return Fmt::Format(u"anim%d%s", i, std::u16string(what)); };
        auto entry = std::make_unique<AnimData>();
        entry->img = Value(u"animations", key(u"img"), u"NoDefault").Text();
        // Dropping an entry moves the later ones down: if anim1 of three has no image, anim2 ends
        // up at index 1. _num still says 3 then, so loop over the size of GetAnimations and not
        // over _num.
        if (entry->img.empty()) continue;
        // From here on each field is assigned from the file or from the default in its call, so
        // changing an initial value in AnimData alone does not change what a missing key gives.
        entry->frames = Number(u"animations", key(u"frames"), u"1");
        entry->pos = ValueAsPoint(u"animations", key(u"pos"), FrPoint(0, 0));
        entry->shadow = ValueAsPoint(u"animations", key(u"shadow"), FrPoint(0, 0));
        entry->pri = Number(u"animations", key(u"pri"), u"5");
        entry->loops = Number(u"animations", key(u"loops"), u"0");
        entry->speed = Number(u"animations", key(u"speed"), u"0");
        entry->beginDelay = Number(u"animations", key(u"begindelay"), u"0");
        entry->loopDelay = Number(u"animations", key(u"loopdelay"), u"0");
        entry->transparency = Number(u"animations", key(u"transparency"), u"1");
        entry->alpha = Number(u"animations", key(u"alpha"), u"255");
        // The flags are compared as decimals, so a value such as 0.5 also counts as on.
        entry->visible = Decimal(u"animations", key(u"visible"), u"1") != 0.0;
        entry->smooth = Decimal(u"animations", key(u"smooth"), u"1") != 0.0;
        entry->scale = static_cast<float>(Decimal(u"animations", key(u"scale"), u"1.0"));
        entry->rotation = static_cast<float>(Decimal(u"animations", key(u"rotation"), u"0.0"));
        entry->rotMillis = Number(u"animations", key(u"rotmillis"), u"0");
        entry->sequence = Value(u"animations", key(u"sequence"), u"").Text();
        entry->mirror = Value(u"animations", key(u"mirror"), u"").Text();
        _animations.push_back(std::move(entry));
    }
}

SpriteRunnerConfigFile::~SpriteRunnerConfigFile() {
    _animations.clear();
    // The entries free themselves through their unique_ptr; the font is a raw pointer and has to
    // be released by hand.
    ConfigFile::SafeFontDelete(_subtitleFont);
    _subtitleFont = nullptr;
}

// Whole numbers take the decimal route too, so both kinds of key share one parser and only the
// last step makes an int.
int SpriteRunnerConfigFile::Number(const std::u16string& section, const std::u16string& key, const char16_t* def) {
    return NumberConvert::TruncateToInt(Decimal(section, key, def));
}

double SpriteRunnerConfigFile::Decimal(const std::u16string& section, const std::u16string& key,
                                       const char16_t* def) {
    return static_cast<double>(Value(section, key, def));
}
