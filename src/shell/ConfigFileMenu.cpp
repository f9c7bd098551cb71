/*
 * Reads the whole menu description in the constructor, section by section, into plain records that
 * the menu is later built from. Number and Flag turn the file's values into ints and bools, and
 * ReadButton and ButtonImage load the buttons that share one layout. Two results leave the object:
 * the number separator goes to a static behind a mutex, and the rating titles go to the Framework.
 * The pictures and fonts belong to this object and are released with it, so whatever shows them
 * must not outlive it.
 */
#include "shell/ConfigFileMenu.h"

#include <algorithm>

#include "core/FileLimits.h"
#include "core/Format.h"
#include "core/NumberConvert.h"
#include "graphics/Font.h"
#include "graphics/Image.h"
#include "shell/Framework.h"

std::mutex ConfigFileMenu::_separatorMutex;
std::u16string ConfigFileMenu::_lastNumSeparator = u",";

ConfigFileMenu::ConfigFileMenu(const std::u16string& path, ConfigFile* parent, bool yield)
    : ConfigFile(path, parent, yield) {
    _typeName = u"ConfigFileMenu";
    SetName(u"ConfigFileMenu");

    // The theme holds the name of a key, not a file. With [theme] music set to "music2", the track
    // is read from [background] "music2"; without a theme entry the keys are "img" and "music".
    const std::u16string backgroundKey = Value(u"theme", u"background", u"img").Text();
    _background = SmartNewImage(u"background", u"imgname", backgroundKey, false, 1, 1);
    const std::u16string musicKey = Value(u"theme", u"music", u"music").Text();
    _music = Value(u"background", musicKey, u"").Text();
    _fadeTime = Number(u"background", u"fadetime", u"NoDefault");
    _volumeSound = Value(u"background", u"volumesound", u"NoDefault").Text();
    _dropShadowDefault = ValueAsPoint(u"background", u"dropshadowdefault", FrPoint(7, 7));

    _welcome.pos = ValueAsPoint(u"welcome", u"pos", FrPoint(0, 0));
    _welcome.width = Number(u"welcome", u"width", u"NoDefault");
    _welcome.justify = Number(u"welcome", u"justify", u"NoDefault");
    _welcome.col = ValueAsColor(u"welcome", u"col", Color(0, 0, 0, 255));
    _welcome.shadowCol = ValueAsColor(u"welcome", u"shadowcol", Color(0, 0, 0, 255));
    _welcome.shadow = ValueAsPoint(u"welcome", u"shadow", FrPoint(0, 0));
    _welcome.font = GetFont(u"welcome");
    _welcome.pri = Number(u"welcome", u"pri", u"NoDefault");
    _welcomePlacement = Number(u"welcome", u"placement", u"0");

    _multilineSplit = Number(u"multiline", u"split", u"0");
    _multilineEnd = Value(u"multiline", u"end", u"").Text();

    _newsStyle.font = GetFont(u"news");
    _newsStyle.pos = ValueAsPoint(u"news", u"pos", FrPoint(0, 0));
    _newsStyle.width = Number(u"news", u"width", u"NoDefault");
    _newsStyle.justify = Number(u"news", u"justify", u"NoDefault");
    _newsStyle.col = ValueAsColor(u"news", u"col", Color(0, 0, 0, 255));
    _newsStyle.shadowCol = ValueAsColor(u"news", u"shadowcol", Color(0, 0, 0, 255));
    _newsStyle.shadow = ValueAsPoint(u"news", u"shadow", FrPoint(0, 0));
    _newsStyle.pri = Number(u"news", u"pri", u"NoDefault");
    _newsLineLength = Number(u"news", u"linelength", u"NoDefault");

    // The flag is read before the picture because ButtonImage needs it for loading. This button is
    // not read by ReadButton since its "pri" and "alpha" have defaults of their own, 1 and 255.
    const bool updatePerPixel = Flag(u"update", u"imgperpixel", u"0");
    _update.image.reset(ButtonImage(u"update", updatePerPixel));
    _update.pos = ValueAsPoint(u"update", u"pos", FrPoint(0, 0));
    _update.shadow = ValueAsPoint(u"update", u"shadow", FrPoint(0, 0));
    _update.pri = Number(u"update", u"pri", u"1");
    _update.alpha = Number(u"update", u"alpha", u"255");
    _update.perPixelAccuracy = Flag(u"update", u"imgperpixelaccuracy", u"1");
    _updateAvailable = Value(u"update", u"updateavailable", u"Update Available!").Text();
    _newerVersion = Value(u"update", u"newerversion", u"A newer version of the game is available.").Text();
    _newerVersionRequired =
        Value(u"update", u"newerversionrequired", u"The latest version of the game is required.").Text();
    _downloadNow = Value(u"update", u"downloadnow", u"Would you like to download it now?").Text();
    _updateNews = Value(u"update", u"news", u"Special News!").Text();
    _clickYes = Value(u"update", u"clickyes", u"Click Yes to check it out now!").Text();

    ReadButton(u"playerbutton", _player);
    ReadButton(u"optionsbutton", _options);
    ReadButton(u"rulesbutton", _rules);
    ReadButton(u"quitbutton", _quit);

    // The clamp keeps a bad number in the file from becoming a huge size: -3 would turn into an
    // enormous size_t in the resize below, but is held at 0. The clamped count also bounds the
    // loop, so vector and loop agree.
    _numStartButtons = std::clamp(Number(u"background", u"numstartbuttons", u"NoDefault"), 0, kMaxStartButtons);
    _startButtons.resize(static_cast<size_t>(_numStartButtons));
    for (int n = 1; n <= _numStartButtons; ++n) {
        // Sections count from 1 and the vector from 0: [startbutton1] fills element 0.
        const std::u16string section = Fmt::Format(u"startbutton%d", n);
        Button& button = _startButtons[static_cast<size_t>(n - 1)];
        button.pos = ValueAsPoint(section, u"pos", FrPoint(0, 0));
        button.shadow = ValueAsPoint(section, u"shadow", FrPoint(0, 0));
        button.pri = Number(section, u"pri", u"1");
        button.alpha = Number(section, u"alpha", u"255");
        const bool perPixel = Flag(section, u"imgperpixel", u"0");
        button.image.reset(ButtonImage(section, perPixel));
        button.perPixelAccuracy = Flag(section, u"imgperpixelaccuracy", u"1");
    }

    // The count is passed through FileLimits::Count before it sizes the vector, and the same
    // result bounds the loop.
    _numAnimations = FileLimits::Count(Number(u"animations", u"num", u"NoDefault"), GetFileName(), u"[animations] num");
    _animations.resize(static_cast<size_t>(_numAnimations));
    for (int n = 1; n <= _numAnimations; ++n) {
        // The animations share one section and are told apart by key: for n = 3, "pos" becomes
        // "anim3pos".
        auto key = [n](const char16_t* what) { return Fmt::Format(u"anim%d%s", n, std::u16string(what)); };
        Animation& a = _animations[static_cast<size_t>(n - 1)];
        a.config = Value(u"animations", key(u"config"), u"NoDefault").Text();
        a.frames = Number(u"animations", key(u"frames"), u"NoDefault");
        a.pos = ValueAsPoint(u"animations", key(u"pos"), FrPoint(0, 0));
        a.shadow = ValueAsPoint(u"animations", key(u"shadow"), FrPoint(0, 0));
        a.pri = Number(u"animations", key(u"pri"), u"NoDefault");
        a.loops = Number(u"animations", key(u"loops"), u"NoDefault");
        a.speed = Number(u"animations", key(u"speed"), u"NoDefault");
        a.beginDelay = Number(u"animations", key(u"begindelay"), u"NoDefault");
        a.loopDelay = Number(u"animations", key(u"loopdelay"), u"NoDefault");
        a.transparency = Flag(u"animations", key(u"transparency"), u"NoDefault");
        a.alpha = Number(u"animations", key(u"alpha"), u"NoDefault");
        // Comes after "frames" is read, as the picture is loaded with that count. A count of 0 or
        // less is raised to 1 for loading only; a.frames keeps the number from the file.
        a.image.reset(SmartNewImage(u"animations", key(u"imgname"), key(u"img"), false, std::max(1, a.frames), 1));
    }

    _promoUrl = Value(u"promolink", u"url", u"0").Text();
    _numSeparator = Value(u"unicode", u"numseparator", u",").Text();
    {
        // The menu file may be read on the loader thread while another thread asks for the
        // separator, so both sides take the lock. The menu file read last sets the value; before
        // the first one it is ",".
        std::lock_guard<std::mutex> lock(_separatorMutex);
        _lastNumSeparator = _numSeparator;
    }
    ReadRatingTitles();
}

// The background is a plain pointer and is deleted by hand, while the button and animation
// pictures go with their records. The fonts came from GetFont and are given back through
// SafeFontDelete rather than deleted directly.
ConfigFileMenu::~ConfigFileMenu() {
    delete _background;
    _background = nullptr;
    _startButtons.clear();
    _animations.clear();
    ConfigFile::SafeFontDelete(_welcome.font);
    ConfigFile::SafeFontDelete(_newsStyle.font);
    _welcome.font = nullptr;
    _newsStyle.font = nullptr;
}

// Returns a copy made under the lock; a reference could be read while another menu file replaces
// the text.
std::u16string ConfigFileMenu::GetNumSeparator() {
    std::lock_guard<std::mutex> lock(_separatorMutex);
    return _lastNumSeparator;
}

int ConfigFileMenu::Number(const std::u16string& section, const std::u16string& key, const char16_t* def) {
    return NumberConvert::TruncateToInt(static_cast<double>(Value(section, key, def)));
}

// Tests the number before any cut to int, so 0.5 counts as true; going through Number could make
// it 0. Negative values are true as well.
bool ConfigFileMenu::Flag(const std::u16string& section, const std::u16string& key, const char16_t* def) {
    return static_cast<double>(Value(section, key, def)) != 0.0;
}

Image* ConfigFileMenu::ButtonImage(const std::u16string& section, bool perPixel) {
    return SmartNewImage(section, u"imgname", u"img", perPixel, 4, 1);
}

// "pri" and "alpha" have no usual value here, unlike those of the start buttons and the update
// button, which fall back to 1 and 255.
void ConfigFileMenu::ReadButton(const std::u16string& section, Button& button) {
    const bool perPixel = Flag(section, u"imgperpixel", u"0");
    button.image.reset(ButtonImage(section, perPixel));
    button.pos = ValueAsPoint(section, u"pos", FrPoint(0, 0));
    button.shadow = ValueAsPoint(section, u"shadow", FrPoint(0, 0));
    button.pri = Number(section, u"pri", u"NoDefault");
    button.alpha = Number(section, u"alpha", u"NoDefault");
    button.perPixelAccuracy = Flag(section, u"imgperpixelaccuracy", u"1");
}

// Reads title0, title1 and so on up to the first empty or absent title; titles behind such a gap
// are not seen. Without a Framework the entries are still walked, but nothing is stored.
void ConfigFileMenu::ReadRatingTitles() {
    Framework* app = Framework::GetApp();
    int added = 0;
    for (int i = 0;; ++i) {
        const std::u16string title = Value(u"ratingTitles", Fmt::Format(u"title%d", i), u"").Text();
        if (title.empty()) break;
        const FrPoint range = ValueAsPoint(u"ratingTitles", Fmt::Format(u"titlerange%d", i), FrPoint(-1, -1));
        // A title whose range has -1 at either end, which is also the default for a missing range,
        // is skipped without ending the list. Numbers are handed out by "added", not i: if title1
        // has no range, title0 and title2 become player titles 0 and 1, leaving no hole.
        if (range.x == -1 || range.y == -1) continue;
        if (app) {
            app->SetPlayerTitle(added, title);
            app->SetPlayerTitleRange(added, range.x, range.y);
        }
        ++added;
    }
}
