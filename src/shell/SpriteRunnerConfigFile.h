#pragma once
// "cfg/splashanim.cfg": the key-framed splash animation. [main] gives the timing and the
// background, [subtitle] an optional subtitle style, [animations] one entry per sprite
// (anim0, anim1, ...; an entry with an empty image is dropped), and each section
// "frameFFFFF-SSSSS" the commands for sprite SSSSS at frame FFFFF: key = the command's
// argument, value = the command number.
#include <memory>
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/ConfigFile.h"
#include "core/FrPoint.h"

class Font;

// One animated sprite of the splash.
struct AnimData {
    std::u16string img;
    int frames = 1;
    FrPoint pos;
    FrPoint shadow; // kept, not applied
    int pri = 5;
    int loops = 0; // 0 none, > 0 that many, < 0 for ever
    int speed = 0;
    int beginDelay = 0;
    int loopDelay = 0;
    int transparency = 1; // 1 colour key, 2 the picture's own pixel format, others neither
    int alpha = 255;
    bool visible = true;
    bool smooth = true;
    float scale = 1.0f;
    float rotation = 0.0f;
    int rotMillis = 0;
    std::u16string sequence;
    std::u16string mirror;
};

class SpriteRunnerConfigFile : public ConfigFile {
public:
    // The most entries of [animations] read.
    static constexpr int kMaxAnimations = 1000;

    explicit SpriteRunnerConfigFile(const std::u16string& path);
    ~SpriteRunnerConfigFile() override;

    // The kept entries in index order; a sprite number is an index here.
    const std::vector<std::unique_ptr<AnimData>>& GetAnimations() const { return _animations; }
    // Null when [subtitle] fontsize is 0 (or missing): no subtitle is ever made.
    Font* GetSubtitleFont() const { return _subtitleFont; }

    std::u16string _background;
    int _bgOffset = 0;
    Color _bgColor;
    int _num = 0;
    int _seconds = 60;
    int _frameMillis = 500;
    FrPoint _subtitlePos;
    FrPoint _subtitleShadow;
    Color _subtitleCol;
    Color _subtitleShadowCol;
    int _subtitleJustify = 0;
    int _subtitleWidth = 0;
    std::u16string _subtitleFontName;
    int _subtitleFontStyle = 0;
    int _subtitleFontSize = 0;

private:
    int Number(const std::u16string& section, const std::u16string& key, const char16_t* def);
    double Decimal(const std::u16string& section, const std::u16string& key, const char16_t* def);

    std::vector<std::unique_ptr<AnimData>> _animations;
    Font* _subtitleFont = nullptr; // owned, released through SafeFontDelete
};
