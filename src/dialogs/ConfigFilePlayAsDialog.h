#pragma once
// The description of the choose-player dialog ("cfg/dplayas.cfg"): besides the dialog section
// of the resizable dialog, the pictures and places of its buttons and scroll arrows, the list
// of players, and the texts of the menu's player line and of the first list entry. Read once;
// the dialogs read the values directly.
#include <string>

#include "core/Color.h"
#include "core/ConfigFile.h"
#include "core/Dimension.h"
#include "core/FrPoint.h"

class Font;
class Image;

class ConfigFilePlayAsDialog : public ConfigFile {
public:
    ConfigFilePlayAsDialog(const std::u16string& file, ConfigFile* parent, bool yield);
    ~ConfigFilePlayAsDialog() override;

    // The buttons' pictures (owned; null when the section names none that loads) and places.
    Image* _okImage = nullptr;
    FrPoint _okPos;
    Image* _cancelImage = nullptr;
    FrPoint _cancelPos;
    Image* _deleteImage = nullptr;
    FrPoint _deletePos;
    // Without it the dialog has no Add button, and the first entry of the list adds a player.
    Image* _addImage = nullptr;
    FrPoint _addPos;
    Image* _upImage = nullptr;
    FrPoint _upPos;
    Image* _downImage = nullptr;
    FrPoint _downPos;
    // [playerlist]
    FrPoint _listPos;
    Dimension _listDim;
    Color _listTextColor{0, 0, 0, 255};
    Color _listHighlightColor{0, 0, 0, 255};
    Color _listBackColor{0, 0, 0, 255};
    Font* _listFont = nullptr; // owned unless registered
    int _listButtonWidth = 16;
    // [text]
    std::u16string _welcome;
    // Not 0: the menu's player line puts the welcome text before the name.
    int _placement = 1;
    std::u16string _clickHere;
};
