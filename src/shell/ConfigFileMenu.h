#pragma once
// "cfg/menu.cfg": the main menu's background and music, the welcome and news text styles,
// the update button and its texts, the player, options, rules and quit buttons, up to ten
// start buttons, the decorative animations, the promotion link, the number separator and the
// player rating titles. Every key is read in the constructor, in the file's documented order;
// the screen flow keeps the object and builds the menu's sprites from it.
//
// It may be read on the loader thread: it makes images and fonts (fonts open under the log
// lock) and touches nothing of a screen.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/ConfigFile.h"
#include "core/FrPoint.h"

class Font;
class Image;

class ConfigFileMenu : public ConfigFile {
public:
    static constexpr int kMaxStartButtons = 10;

    // A button picture is a strip of four frames: normal, pressed, hover, inactive.
    struct Button {
        std::unique_ptr<Image> image;
        FrPoint pos;
        FrPoint shadow;
        int pri = 1;
        int alpha = 255;
        bool perPixelAccuracy = true;
    };
    struct Animation {
        std::u16string config;
        std::unique_ptr<Image> image;
        FrPoint pos;
        FrPoint shadow;
        int pri = 0;
        int alpha = 255;
        int frames = 1;
        int loops = 0;
        int speed = 0;
        int beginDelay = 0;
        int loopDelay = 0;
        bool transparency = false;
    };
    // The style of one text line (welcome, news).
    struct TextStyle {
        FrPoint pos;
        int width = 0;
        int justify = 0;
        Color col;
        Color shadowCol;
        FrPoint shadow;
        Font* font = nullptr; // owned unless registered; released through SafeFontDelete
        int pri = 0;
    };

    ConfigFileMenu(const std::u16string& path, ConfigFile* parent, bool yield);
    ~ConfigFileMenu() override;

    // The answers of the update server, stored by the screen flow.
    void SetPromo(const std::u16string& promo) { _promo = promo; }
    void SetNews(const std::u16string& news) { _news = news; }
    const std::u16string& GetPromo() const { return _promo; }
    const std::u16string& GetNews() const { return _news; }

    // [unicode] numseparator of the menu file read last ("," before any).
    static std::u16string GetNumSeparator();

    Image* _background = nullptr; // owned
    std::u16string _music;
    int _fadeTime = 0;
    std::u16string _volumeSound;
    FrPoint _dropShadowDefault{7, 7};
    TextStyle _welcome;
    int _welcomePlacement = 0;
    int _multilineSplit = 0;
    std::u16string _multilineEnd;
    TextStyle _newsStyle;
    int _newsLineLength = 0;
    Button _update;
    std::u16string _updateAvailable;
    std::u16string _newerVersion;
    std::u16string _newerVersionRequired;
    std::u16string _downloadNow;
    std::u16string _updateNews;
    std::u16string _clickYes;
    Button _player;
    Button _options;
    Button _rules;
    Button _quit;
    int _numStartButtons = 0;
    std::vector<Button> _startButtons; // start button n is _startButtons[n - 1]
    int _numAnimations = 0;
    std::vector<Animation> _animations; // animation n is _animations[n - 1]
    std::u16string _promoUrl;
    std::u16string _numSeparator;

private:
    int Number(const std::u16string& section, const std::u16string& key, const char16_t* def);
    bool Flag(const std::u16string& section, const std::u16string& key, const char16_t* def);
    // The four-frame picture of a button section.
    Image* ButtonImage(const std::u16string& section, bool perPixel);
    void ReadButton(const std::u16string& section, Button& button);
    void ReadRatingTitles();

    std::u16string _promo;
    std::u16string _news;

    static std::mutex _separatorMutex;
    static std::u16string _lastNumSeparator;
};
