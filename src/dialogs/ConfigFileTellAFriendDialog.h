#pragma once
// The description of the tell-a-friend dialog ("cfg/dtellfriend.cfg"): besides its dialog
// sections (the dialog, the thank-you note "confirmation" and the note "failure" when a
// message could not be sent), the body text, the two address inputs with their labels, and
// the texts. Read once; the dialog reads the values directly.
#include <string>

#include "core/Color.h"
#include "core/ConfigFile.h"
#include "core/Dimension.h"
#include "core/FrPoint.h"

class Font;
class Image;

class ConfigFileTellAFriendDialog : public ConfigFile {
public:
    ConfigFileTellAFriendDialog(const std::u16string& file, ConfigFile* parent, bool yield);
    ~ConfigFileTellAFriendDialog() override;

    struct Input {
        FrPoint pos;
        Dimension dim;
        int limit = 0;
        Font* font = nullptr; // owned unless registered
        Color color{0, 0, 0, 255};
        Color backColor{0, 0, 0, 255};
    };
    struct Label {
        FrPoint pos;
        int width = 0;
        Font* font = nullptr; // owned unless registered
        Color color{0, 0, 0, 255};
        Color shadowColor{0, 0, 0, 255};
    };

    // [bodytext]
    FrPoint _bodyPos;
    Dimension _bodyDim;
    int _bodyJustify = 0;
    Font* _bodyFont = nullptr; // owned unless registered
    Color _bodyColor{0, 0, 0, 255};
    int _bodyShadowDepth = 0;
    Color _bodyShadowColor{0, 0, 0, 255};
    // [okbutton], [cancelbutton]: kept for an owner; the dialog's buttons are its controls.
    Image* _okImage = nullptr; // owned
    FrPoint _okPos;
    Image* _cancelImage = nullptr; // owned
    FrPoint _cancelPos;
    // [textinput] the sender, [textinput2] the recipient.
    Input _fromInput, _toInput;
    // [info] the sender's label, [info2] the recipient's.
    Label _fromLabel, _toLabel;
    // [info] "justify", for both labels.
    int _labelJustify = 1;
    // [text]
    std::u16string _title, _notValid, _to, _from;

private:
    Input ReadInput(const std::u16string& section);
    Label ReadLabel(const std::u16string& section);
    Image* ReadImage(const std::u16string& section);
};
