#pragma once
// The description of the rules ("cfg/drules.cfg"): besides the dialog section, the number of
// pages, the strip of page pictures, the done, next and previous buttons, the looks of the
// title and of the rule text, and one section per page ("page1" ...) with its title and rule.
// Read once; each rules dialog adds the controls to itself.
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/ConfigFile.h"
#include "core/Dimension.h"
#include "core/FrPoint.h"
#include "dialogs/ControlButton.h"

class Font;
class Image;

class ConfigFileRulesDialog : public ConfigFile {
public:
    ConfigFileRulesDialog(const std::u16string& file, ConfigFile* parent, bool yield);
    ~ConfigFileRulesDialog() override;

    int _pages = 0;
    // One strip with a picture per page side by side; owned, null when none loads.
    Image* _rulesImage = nullptr;
    FrPoint _rulesImagePos;
    bool _rulesPerPixel = false;
    ControlButton _doneButton;
    ControlButton _nextButton;
    ControlButton _prevButton;
    // [title]
    Font* _titleFont = nullptr; // owned unless registered
    Color _titleColor{0, 0, 0, 255};
    FrPoint _titlePos;
    int _titleWidth = 0;
    int _titleJustify = 0;
    Color _titleShadowColor{0, 0, 0, 255};
    int _titleShadowDepth = 1;
    // [text]
    Font* _textFont = nullptr; // owned unless registered
    Color _textColor{0, 0, 0, 255};
    FrPoint _textPos;
    Dimension _textDim;
    int _textJustify = 0;
    Color _textShadowColor{0, 0, 0, 255};
    int _textShadowDepth = 1;
    // Page i + 1 is titles[i] and rules[i].
    std::vector<std::u16string> _titles;
    std::vector<std::u16string> _rules;
};
