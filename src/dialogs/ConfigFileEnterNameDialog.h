#pragma once
// The description of the enter-name dialog ("cfg/dentername.cfg"): besides the dialog section
// of the resizable dialog, the prompt, the name input, the information line, the location
// label and input of the name-and-location form, the texts of the length hint and of the
// messages, and the key click. Read once; the dialogs read the values directly.
#include <string>

#include "core/Color.h"
#include "core/ConfigFile.h"
#include "core/Dimension.h"
#include "core/FrPoint.h"

class Font;

class ConfigFileEnterNameDialog : public ConfigFile {
public:
    // The name limit is kept within these.
    static constexpr int kMinNameLimit = 1;
    static constexpr int kMaxNameLimit = 12;

    ConfigFileEnterNameDialog(const std::u16string& file, ConfigFile* parent, bool yield);
    ~ConfigFileEnterNameDialog() override;

    // [bodytext]: the prompt.
    std::u16string _bodyText;
    FrPoint _bodyPos;
    Dimension _bodyDim;
    int _bodyJustify = 0;
    Font* _bodyFont = nullptr; // owned unless registered (also for the fonts below)
    Color _bodyColor{0, 0, 0, 255};
    int _bodyShadowDepth = 0;
    // [bodytextlocation]: the label above the location input.
    std::u16string _locationText;
    FrPoint _locationPos;
    Dimension _locationDim;
    int _locationJustify = 1;
    Font* _locationFont = nullptr;
    Color _locationColor{255, 255, 255, 255};
    int _locationShadowDepth = 0;
    // [textinput]: the name input.
    FrPoint _inputPos;
    Dimension _inputDim;
    int _inputLimit = kMinNameLimit;
    Font* _inputFont = nullptr;
    Color _inputColor{0, 0, 0, 255};
    Color _inputBackColor{0, 0, 0, 255};
    // [textinputlocation]: the location input.
    FrPoint _locationInputPos;
    Dimension _locationInputDim;
    int _locationInputLimit = 14;
    Font* _locationInputFont = nullptr;
    Color _locationInputColor{255, 255, 255, 255};
    Color _locationInputBackColor{0, 0, 0, 255};
    // [info]: the information line.
    FrPoint _infoPos;
    int _infoWidth = 0;
    Font* _infoFont = nullptr;
    Color _infoColor{0, 0, 0, 255};
    Color _infoShadowColor{0, 0, 0, 255};
    int _infoJustify = 1;
    // [text]
    std::u16string _enter1, _enter2, _cannotBeEmpty, _alreadyInUse;
    // [sound] "playclick": every key clicks.
    bool _playClick = false;
};
